#!/usr/bin/env bash
# Runs one shard of the test program: the units whose place in the list, modulo the number of
# shards, is this shard's index. A unit is a whole test suite, in one process and its own order;
# a suite of parameter instances (its name has a '/') is split into its tests, which share no
# set-up and are the longest-running cases.
# Usage: run_shard.sh <test program> <shard index> <shard count>
set -euo pipefail
program=$1 shard=$2 shards=$3
units=$("$program" --gtest_list_tests | awk '
    /^[^ ]/ && $1 ~ /\.$/ { suite = $1; split_ = index(suite, "/") > 0; if (!split_) print suite "*"; next }
    split_ && /^  [^ ]/ { print suite $1 }')
filter=$(awk -v s="$shard" -v n="$shards" '(NR - 1) % n == s { printf "%s%s", sep, $0; sep = ":" }' <<<"$units")
[ -n "$filter" ] || exit 0
exec "$program" --gtest_filter="$filter"

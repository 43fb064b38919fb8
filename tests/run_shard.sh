#!/usr/bin/env bash
# Runs one shard of the test program: the test suites whose place in the list, modulo the
# number of shards, is this shard's index. A suite stays in one process, in its own order.
# Usage: run_shard.sh <test program> <shard index> <shard count>
set -euo pipefail
program=$1 shard=$2 shards=$3
suites=$("$program" --gtest_list_tests | awk '/^[^ ]/ { sub(/\..*$/, ""); print }')
filter=$(awk -v s="$shard" -v n="$shards" '(NR - 1) % n == s { printf "%s%s.*", sep, $0; sep = ":" }' <<<"$suites")
[ -n "$filter" ] || exit 0
exec "$program" --gtest_filter="$filter"

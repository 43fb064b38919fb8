#pragma once
// Integer fields of the packed records. The records place 16- and 32-bit integers at odd
// offsets, so a plain int16_t member could be bound to a misaligned reference (undefined
// behaviour) the moment a caller writes `const auto& x = fleet.order` or passes a field to a
// template taking const T&. These one-byte-aligned wrappers hold the little-endian bytes and
// convert to and from the integer, so a field behaves like the integer and any reference to it
// stays valid. The bytes are little-endian whatever the host.
#include <cstdint>
#include <type_traits>

template <class T>
class PackedInt {
    static_assert(std::is_integral_v<T>);

public:
    using value_type = T;

    PackedInt() = default;
    constexpr PackedInt(T value) { store(value); }  // NOLINT: fields take plain numbers

    constexpr operator T() const { return load(); }  // NOLINT: fields read as plain numbers
    constexpr PackedInt& operator=(T value) {
        store(value);
        return *this;
    }

    constexpr PackedInt& operator+=(T v) { return *this = static_cast<T>(load() + v); }
    constexpr PackedInt& operator-=(T v) { return *this = static_cast<T>(load() - v); }
    constexpr PackedInt& operator*=(T v) { return *this = static_cast<T>(load() * v); }
    constexpr PackedInt& operator/=(T v) { return *this = static_cast<T>(load() / v); }
    constexpr PackedInt& operator%=(T v) { return *this = static_cast<T>(load() % v); }
    constexpr PackedInt& operator|=(T v) { return *this = static_cast<T>(load() | v); }
    constexpr PackedInt& operator&=(T v) { return *this = static_cast<T>(load() & v); }
    constexpr PackedInt& operator^=(T v) { return *this = static_cast<T>(load() ^ v); }
    constexpr PackedInt& operator++() { return *this += T{1}; }
    constexpr PackedInt& operator--() { return *this -= T{1}; }
    constexpr T operator++(int) {
        const T old = load();
        *this += T{1};
        return old;
    }
    constexpr T operator--(int) {
        const T old = load();
        *this -= T{1};
        return old;
    }

private:
    constexpr T load() const {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(static_cast<U>(bytes_[i]) << (8 * i)));
        return static_cast<T>(u);
    }
    constexpr void store(T value) {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<uint8_t>(u >> (8 * i));
    }

    uint8_t bytes_[sizeof(T)];
};

using I16 = PackedInt<int16_t>;
using U16 = PackedInt<uint16_t>;
using I32 = PackedInt<int32_t>;

static_assert(sizeof(I16) == 2 && alignof(I16) == 1 && std::is_trivially_copyable_v<I16>);
static_assert(sizeof(U16) == 2 && alignof(U16) == 1 && std::is_trivially_copyable_v<U16>);
static_assert(sizeof(I32) == 4 && alignof(I32) == 1 && std::is_trivially_copyable_v<I32>);
static_assert(std::is_trivially_default_constructible_v<I16>);

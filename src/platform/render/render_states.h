#pragma once
// The fixed-function states that the game sets on its device, with Direct3D's defaults.
#include <cstdint>

namespace plat {

enum class CompareFunc { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp { Keep, Zero, Replace, IncrementClamp, DecrementClamp, Invert, Increment, Decrement };

struct RenderStates {
    // Source-alpha over inverse-source-alpha when on; a straight write when off.
    bool alphaBlend = false;
    bool alphaTest = false;
    CompareFunc alphaFunc = CompareFunc::Always;
    uint8_t alphaRef = 0;
    bool colorWrite = true;
    bool stencilTest = false;
    CompareFunc stencilFunc = CompareFunc::Always;
    uint8_t stencilRef = 0;
    uint8_t stencilMask = 0xFF;  // applied to both sides of the comparison
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp stencilPass = StencilOp::Keep;
};

// A sprite draw's transform: scale first, then translate.
struct SpriteTransform {
    float scaleX = 1.0f, scaleY = 1.0f;
    float translateX = 0.0f, translateY = 0.0f;
    bool isIdentity() const { return scaleX == 1.0f && scaleY == 1.0f && translateX == 0.0f && translateY == 0.0f; }
};

// left/top inclusive, right/bottom exclusive, as a Windows RECT.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t width() const { return static_cast<int64_t>(right) - left; }
    int64_t height() const { return static_cast<int64_t>(bottom) - top; }
};

inline bool compare(CompareFunc f, uint32_t a, uint32_t b) {
    switch (f) {
        case CompareFunc::Never: return false;
        case CompareFunc::Less: return a < b;
        case CompareFunc::Equal: return a == b;
        case CompareFunc::LessEqual: return a <= b;
        case CompareFunc::Greater: return a > b;
        case CompareFunc::NotEqual: return a != b;
        case CompareFunc::GreaterEqual: return a >= b;
        case CompareFunc::Always: return true;
    }
    return true;
}

}  // namespace plat

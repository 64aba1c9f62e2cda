// ShaderLibrary: the renderer's GLSL programs (lit, unlit, their skinned variants, the
// shadow-map casters and the sky) in the shading of each graphics level, each compiled
// the first time something is drawn with it, with the locations of their uniforms. GL
// types stay in the .cpp (handles are plain integers).
#pragma once

#include <array>
#include <string>

namespace tl {

// Surfaces come lit or unlit, rigid or skinned, solid or cut out (texture alpha below one
// half is a hole). Only cut-out programs discard fragments: a shader that can discard
// loses the early depth test, which the software rasteriser feels on every pixel.
enum class ShaderKind {
    Lit,
    LitSkinned,
    LitCutout,
    LitSkinnedCutout,
    Unlit,
    UnlitSkinned,
    UnlitCutout,
    UnlitSkinnedCutout,
    Shadow,
    ShadowSkinned,
    ShadowCutout,
    ShadowSkinnedCutout,
    Sky,
    kCount
};

inline ShaderKind SurfaceShader(bool unlit, bool skinned, bool cutout) {
    return static_cast<ShaderKind>((unlit ? 4 : 0) + (cutout ? 2 : 0) + (skinned ? 1 : 0));
}
inline ShaderKind CasterShader(bool skinned, bool cutout) {
    return static_cast<ShaderKind>(8 + (cutout ? 2 : 0) + (skinned ? 1 : 0));
}

// How a surface is lit, by graphics level. Each is its own set of programs.
enum class Shading {
    SOFT_SHADOWS,  // per pixel: the soft shadow kernel and the sun's highlight (High)
    FAST_SHADOWS,  // per pixel: one shadow lookup and the highlight (Medium)
    VERTEX_LIT,    // light and fog at the vertices, no shadow map, a plain sky (Low)
    kCount
};

// Every uniform any program uses; a program that lacks one has location -1.
enum class Uniform {
    Model,
    NormalMatrix,
    ViewProjection,
    ShadowViewProjection,
    Color,
    UvScale,
    Emission,
    Specular,
    ShadowOn,
    ShadowParams,
    LightDirection,
    LightColor,
    Ambient,
    CameraPosition,
    FogColor,
    FogDensity,
    Exposure,
    InverseViewProjection,
    SkyZenith,
    SkyHorizon,
    SkyGround,
    TwoSided,
    kCount
};

struct ShaderProgram {
    unsigned id = 0;
    std::array<int, static_cast<size_t>(Uniform::kCount)> locations{};
    int location(Uniform u) const { return locations[static_cast<size_t>(u)]; }
};

class ShaderLibrary {
public:
    // Texture units and the uniform-block binding the programs are linked with.
    static constexpr int kTextureUnit = 0;
    static constexpr int kShadowUnit = 1;
    static constexpr int kBonesBinding = 0;
    static constexpr int kMaxBones = 64;

    ShaderLibrary() = default;
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // Builds the lit program (needs a current GL 3.3 context): false, with the compiler's
    // log in `error`, when this GL cannot. The rest are built on first use.
    bool Build(std::string* error);
    void Release();  // deletes the programs; the context must still be current

    // The program, compiled and linked on its first call (the context current). One that
    // does not build comes back with id 0, its log in `error` or else logged, and is not
    // tried again.
    const ShaderProgram& Get(ShaderKind kind, Shading shading = Shading::SOFT_SHADOWS,
                             std::string* error = nullptr);
    // The shading a kind is really built with: casters have one program for every level,
    // unlit surfaces and the sky no fast-shadow one.
    static Shading Canonical(ShaderKind kind, Shading shading);
    int built() const { return built_; }  // programs compiled (or tried) so far

private:
    struct Slot {
        ShaderProgram program;
        bool tried = false;
    };
    std::array<std::array<Slot, static_cast<size_t>(Shading::kCount)>,
               static_cast<size_t>(ShaderKind::kCount)>
        programs_{};
    int built_ = 0;
};

}  // namespace tl

// ShaderLibrary: the renderer's GLSL programs (lit, unlit, their skinned variants, the
// shadow-map casters and the sky), compiled once when the renderer starts, with the
// locations of their uniforms. GL types stay in the .cpp (handles are plain integers).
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

    // Compiles and links every program (needs a current GL 3.3 context). False, with the
    // compiler's log in `error`, when one fails.
    bool Build(std::string* error);
    void Release();  // deletes the programs; the context must still be current

    const ShaderProgram& Get(ShaderKind kind) const { return programs_[static_cast<size_t>(kind)]; }

private:
    std::array<ShaderProgram, static_cast<size_t>(ShaderKind::kCount)> programs_{};
};

}  // namespace tl

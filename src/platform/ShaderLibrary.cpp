// ShaderLibrary: GLSL 330 sources and their compilation.
//
// Colour pipeline: textures are sRGB (the GPU turns them linear), vertex colours and
// material colours are sRGB turned linear before lighting; lighting, fog and the sky are
// computed in linear light, then a soft shoulder keeps highlights from clipping and the
// result is encoded to sRGB by hand, so the default framebuffer needs no sRGB support and
// the UI drawn afterwards keeps its plain sRGB colours.
#include "platform/ShaderLibrary.h"

#include <epoxy/gl.h>

#include <vector>

namespace tl {

namespace {

// Builds the GL programs from text chunks: a Recipe lists the chunks and defines of one program,
// Join puts them behind a version line, and Compile turns each stage into a shader. Build links
// the recipes in order and stores each program with its uniform locations in programs_ at the
// recipe's own position, so recipe order is lookup order. A failed compile or link calls Release,
// which empties the table again. Build and Release both need a current GL context.
constexpr const char* kVersion = "#version 330 core\n";

// Tonemap scales all three channels by one factor, which keeps the hue: at exposure 1 a brightest
// channel of 1.0 becomes 0.72 + 0.28 * (1 - exp(-1)), about 0.90. Encode clamps first because pow
// of a negative base is undefined in GLSL.
constexpr const char* kColourChunk = R"GLSL(
uniform float uExposure;
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
// Identity up to the knee, then a smooth roll-off towards 1 on the brightest channel, so a
// white kit in full sun stays white instead of turning into a flat clipped shape.
vec3 Tonemap(vec3 c) {
    c *= uExposure;
    const float knee = 0.72;
    float m = max(max(c.r, c.g), c.b);
    if (m > knee) {
        float t = knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
        c *= t / m;
    }
    return c;
}
vec3 Encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
)GLSL";

// Weights are divided by their sum, so 2, 1, 1, 0 acts as 0.5, 0.25, 0.25, 0. A vertex without
// weight, or a joint index past MAX_BONES, gets the identity matrix instead of a read outside the
// block.
constexpr const char* kSkinChunk = R"GLSL(
#ifdef SKINNED
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[MAX_BONES]; };
mat4 Bone(uint j) { return j < uint(MAX_BONES) ? uBones[j] : mat4(1.0); }
mat4 SkinMatrix() {
    float total = aWeights.x + aWeights.y + aWeights.z + aWeights.w;
    if (total <= 0.0) return mat4(1.0);
    vec4 w = aWeights / total;
    return Bone(aJoints.x) * w.x + Bone(aJoints.y) * w.y + Bone(aJoints.z) * w.z +
           Bone(aJoints.w) * w.w;
}
#endif
)GLSL";

// ToLinear is repeated here because the vertex stage is joined without kColourChunk; adding that
// chunk too would define it twice and fail to compile. Colours are converted before interpolation,
// so blending between vertices happens in linear light.
constexpr const char* kMeshVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 n = aNormal;
#ifdef SKINNED
    mat4 skin = SkinMatrix();
    p = skin * p;
    n = mat3(skin) * n;
#endif
    vec4 world = uModel * p;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * n;
    vUv = aUv * uUvScale;
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
    gl_Position = uViewProjection * world;
}
)GLSL";

// The cutout test uses texture alpha times vertex alpha, before uColor, exactly as kShadowFragment
// does, so holes in a surface and in its shadow match. Fog grows with the square of distance times
// density: a product of 1 gives 1 - exp(-1), about 63% fog.
constexpr const char* kSurfaceChunk = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;         // linear
uniform float uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec4 Albedo() {
    vec4 t = texture(uTexture, vUv) * vColor;
#ifdef CUTOUT
    if (t.a < 0.5) discard;
#endif
    return t * uColor;
}
vec3 Fog(vec3 c) {
    float d = length(vWorldPos - uCameraPosition) * uFogDensity;
    return mix(c, uFogColor, 1.0 - exp(-d * d));
}
)GLSL";

// Points outside the shadow map count as lit, and shadows fade in over the outer 1/30 of the map
// so its border does not show. The four corner lookups sum to 0 to 4; when they agree, multiplying
// by 4 stands in for the other twelve, so both paths divide by 16. With wrap 0.3, a surface
// edge-on to the sun still gets 0.3 / 1.3, about 0.23, of the diffuse light.
constexpr const char* kLitFragment = R"GLSL(
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowViewProjection;
uniform float uShadowOn;  // 0: none, 1: soft kernel, 2: one lookup
uniform vec3 uShadowParams;  // world metres per texel, uv per texel, depth bias
uniform vec3 uLightDirection;  // towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;

float Shadow(vec3 n, float ndl) {
    // Look the map up a little off the surface, further on slopes that face away from the
    // sun: this, not a large depth bias, is what keeps acne off without detaching shadows.
    vec3 p = vWorldPos + n * uShadowParams.x * (0.8 + 1.6 * (1.0 - clamp(ndl, 0.0, 1.0)));
    vec4 s = uShadowViewProjection * vec4(p, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float ref = c.z - uShadowParams.z;
    // Fast shadows (2): one filtered comparison, a hard edge two texels wide.
    if (uShadowOn > 1.5) {
        vec2 e = min(c.xy, 1.0 - c.xy);
        return mix(1.0, texture(uShadowMap, vec3(c.xy, ref)), clamp(min(e.x, e.y) * 30.0, 0.0, 1.0));
    }
    // 4 x 4 bilinear comparisons make a soft edge about five texels wide. The corners go
    // first: where they agree the pixel is wholly lit or wholly shadowed and the rest of
    // the kernel would not change it (most of the pitch, and the software rasteriser's time).
    float u = uShadowParams.y;
    float sum = texture(uShadowMap, vec3(c.xy + vec2(-1.5, -1.5) * u, ref)) +
                texture(uShadowMap, vec3(c.xy + vec2(1.5, -1.5) * u, ref)) +
                texture(uShadowMap, vec3(c.xy + vec2(-1.5, 1.5) * u, ref)) +
                texture(uShadowMap, vec3(c.xy + vec2(1.5, 1.5) * u, ref));
    if (sum > 0.0 && sum < 4.0) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if ((x == 0 || x == 3) && (y == 0 || y == 3)) continue;
                sum += texture(uShadowMap, vec3(c.xy + (vec2(x, y) - 1.5) * u, ref));
            }
        }
    } else {
        sum *= 4.0;
    }
    float lit = sum / 16.0;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    return mix(1.0, lit, clamp(min(edge.x, edge.y) * 30.0, 0.0, 1.0));
}

void main() {
    vec4 albedo = Albedo();
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, uLightDirection);
    // Wrapped Lambert: light creeps a little past the terminator, as it does on cloth.
    const float wrap = 0.3;
    float diffuse = clamp((ndl + wrap) / (1.0 + wrap), 0.0, 1.0);
    float shadow = 1.0;
    // Faces turned away from the sun are already dark: the map only darkens lit faces,
    // which also keeps the terminator free of acne.
    if (uShadowOn > 0.5 && ndl > -wrap) shadow = mix(1.0, Shadow(n, ndl), smoothstep(-0.05, 0.2, ndl));
    // Sky from above, a little less from the ground below.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 v = normalize(uCameraPosition - vWorldPos);
    vec3 h = normalize(v + uLightDirection);
    float spec = 0.0;
    if (uSpecular > 0.0 && ndl > 0.0) spec = pow(max(dot(n, h), 0.0), 40.0) * uSpecular;
    vec3 c = albedo.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * spec * shadow;
    c += albedo.rgb * uEmission;
    fragColor = vec4(Encode(Tonemap(Fog(c))), albedo.a);
}
)GLSL";

constexpr const char* kUnlitFragment = R"GLSL(
void main() {
    vec4 albedo = Albedo();
    vec3 c = albedo.rgb * (1.0 + uEmission);
    fragColor = vec4(Encode(Tonemap(Fog(c))), albedo.a);
}
)GLSL";

// Attribute locations match kMeshVertex, so the same vertex layout feeds both passes. The map must
// be drawn with the matrix later given to the lit shader as uShadowViewProjection, or its lookups
// will not line up.
constexpr const char* kShadowVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec2 vUv;
out float vAlpha;
void main() {
    vec4 p = vec4(aPosition, 1.0);
#ifdef SKINNED
    p = SkinMatrix() * p;
#endif
    vUv = aUv * uUvScale;
    vAlpha = aColor.a;
    gl_Position = uViewProjection * (uModel * p);
}
)GLSL";

// Has no colour output: only depth matters, and discard keeps cut-out texels from writing it.
constexpr const char* kShadowFragment = R"GLSL(
in vec2 vUv;
in float vAlpha;
uniform sampler2D uTexture;
void main() {
#ifdef CUTOUT
    if (texture(uTexture, vUv).a * vAlpha < 0.5) discard;
#endif
}
)GLSL";

// Needs no vertex attributes: vertex IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3). Depth comes
// out as exactly 1.0, so against a buffer cleared to 1.0 the depth test must accept equal values.
constexpr const char* kSkyVertex = R"GLSL(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)GLSL";

// Any depth on the pixel's ray gives the same direction, so 0.5 serves. The ground colour is
// reached fully at dir.y = -0.2; the power of 600 draws the sun's disc and the power of 16 its
// wide glow.
constexpr const char* kSkyFragment = R"GLSL(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
void main() {
    vec4 p = uInverseViewProjection * vec4(vNdc, 0.5, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(dir.y, 0.55))
                          : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 5.0, 0.0, 1.0));
    float sun = max(dot(dir, uLightDirection), 0.0);
    c += uLightColor * (pow(sun, 600.0) * 3.0 + pow(sun, 16.0) * 0.15);
    fragColor = vec4(Encode(Tonemap(c)), 1.0);
}
)GLSL";

// Must follow the order of the Uniform enum, because Build stores each location under the index of
// its name here.
constexpr const char* kUniformNames[] = {
    "uModel",          "uNormalMatrix",
    "uViewProjection", "uShadowViewProjection",
    "uColor",          "uUvScale",
    "uEmission",       "uSpecular",
    "uShadowOn",       "uShadowParams",
    "uLightDirection", "uLightColor",
    "uAmbient",        "uCameraPosition",
    "uFogColor",       "uFogDensity",
    "uExposure",       "uInverseViewProjection",
    "uSkyZenith",      "uSkyHorizon",
    "uSkyGround",
};
// Catches a missing or extra name, but not two names swapped.
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::kCount));

// The length GL reports includes the terminating zero. With no log it is 0, and the minimum of one
// zeroed char still yields an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Returns 0 on failure, with the log read before the shader is deleted. GL copies the source text,
// so the string need not outlive the call.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Recipe {
    const char* name;
    std::vector<const char*> defines;
    std::vector<const char*> vertex;
    std::vector<const char*> fragment;
};

// The version line must come first in GLSL, and the defines must precede the chunks that test
// them.
std::string Join(const std::vector<const char*>& defines, const std::vector<const char*>& parts) {
    std::string s = kVersion;
    s += "#define MAX_BONES " + std::to_string(ShaderLibrary::kMaxBones) + "\n";
    for (const char* d : defines) s += std::string("#define ") + d + "\n";
    for (const char* p : parts) s += p;
    return s;
}

std::string Describe(const Recipe& r) {
    std::string s = r.name;
    for (const char* d : r.defines) s += std::string(" ") + d;
    return s;
}

}  // namespace

// Does not call Release, which needs the GL context to be current.
ShaderLibrary::~ShaderLibrary() = default;

// Slots are overwritten without deleting what they held, so call Release before building again.
bool ShaderLibrary::Build(std::string* error) {
    const std::vector<const char*> meshVs = {kSkinChunk, kMeshVertex};
    const std::vector<const char*> litFs = {kColourChunk, kSurfaceChunk, kLitFragment};
    const std::vector<const char*> unlitFs = {kColourChunk, kSurfaceChunk, kUnlitFragment};
    const std::vector<const char*> shadowVs = {kSkinChunk, kShadowVertex};
    const std::vector<const char*> shadowFs = {kShadowFragment};
    // Bit 0 is skinning and bit 1 is cutout, so variant 3 sets both.
    const auto defines = [](int variant) {
        std::vector<const char*> d;
        if (variant & 1) d.push_back("SKINNED");
        if (variant & 2) d.push_back("CUTOUT");
        return d;
    };
    // The position in this list becomes the index in programs_ and must follow ShaderKind: 0 to 3
    // lit, 4 to 7 unlit, 8 to 11 shadow, 12 sky. Index 6, for example, is unlit with CUTOUT.
    std::vector<Recipe> recipes;
    for (int v = 0; v < 4; ++v) recipes.push_back({"lit", defines(v), meshVs, litFs});
    for (int v = 0; v < 4; ++v) recipes.push_back({"unlit", defines(v), meshVs, unlitFs});
    for (int v = 0; v < 4; ++v) recipes.push_back({"shadow", defines(v), shadowVs, shadowFs});
    recipes.push_back({"sky", {}, {kSkyVertex}, {kColourChunk, kSkyFragment}});
    // Compares only the count, before any GL object exists, so there is nothing to release.
    if (recipes.size() != static_cast<size_t>(ShaderKind::kCount)) {
        if (error) *error = "shader table out of step";
        return false;
    }
    for (size_t i = 0; i < recipes.size(); ++i) {
        const Recipe& r = recipes[i];
        std::string log;
        const GLuint vs = Compile(GL_VERTEX_SHADER, Join(r.defines, r.vertex), &log);
        // Skipped when the vertex stage failed, so the log keeps that stage's error.
        const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Join(r.defines, r.fragment), &log) : 0;
        if (!vs || !fs) {
            // If vs is valid here then fs is 0, so only vs needs deleting.
            if (vs) glDeleteShader(vs);
            if (error) *error = Describe(r) + " shader: " + log;
            Release();
            return false;
        }
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // Attached shaders are only marked for deletion and go away with the program, so this
        // covers both link results.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            if (error) *error = Describe(r) + " program: " + InfoLog(program, true);
            // Not yet stored in programs_, so Release would not find this program.
            glDeleteProgram(program);
            Release();
            return false;
        }
        ShaderProgram& p = programs_[i];
        p.id = program;
        for (size_t u = 0; u < std::size(kUniformNames); ++u) {
            // A name the program does not use gives -1, which glUniform calls ignore; the sky
            // program has no uModel, for example.
            p.locations[u] = glGetUniformLocation(program, kUniformNames[u]);
        }
        // glUniform1i acts on the program in use, so this must precede the sampler setup.
        glUseProgram(program);
        // Samplers start at unit 0, and GL rejects a draw where samplers of different types share
        // a unit, as uTexture and uShadowMap would in the lit programs.
        if (GLint t = glGetUniformLocation(program, "uTexture"); t >= 0)
            glUniform1i(t, kTextureUnit);
        if (GLint s = glGetUniformLocation(program, "uShadowMap"); s >= 0)
            glUniform1i(s, kShadowUnit);
        // GLSL 330 cannot set a block binding in the shader text. Programs without SKINNED have no
        // such block.
        if (GLuint block = glGetUniformBlockIndex(program, "Bones"); block != GL_INVALID_INDEX) {
            glUniformBlockBinding(program, block, kBonesBinding);
        }
    }
    glUseProgram(0);
    return true;
}

// Also runs on a partly filled table when Build fails, hence the check for id 0. Resetting the
// slot drops the deleted id along with its old locations.
void ShaderLibrary::Release() {
    for (ShaderProgram& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = ShaderProgram{};
    }
}

}  // namespace tl

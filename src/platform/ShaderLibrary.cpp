// ShaderLibrary: GLSL 330 sources and their compilation.
//
// Colour pipeline: textures are sRGB (the GPU turns them linear), vertex colours and
// material colours are sRGB turned linear before lighting; lighting, fog and the sky are
// computed in linear light, then a soft shoulder keeps highlights from clipping and the
// result is encoded to sRGB by hand, so the default framebuffer needs no sRGB support and
// the UI drawn afterwards keeps its plain sRGB colours.
//
// Three ways of shading a surface, one per graphics level (see Shading): the soft shadow
// kernel, one shadow lookup, or light worked out at the vertices. They are separate
// programs rather than uniform branches because a software rasteriser runs both sides of
// every branch on every pixel: on Low, shadow code that never ran still cost a third of
// the frame.
#include "platform/ShaderLibrary.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/Log.h"

namespace tl {

namespace {

// Join puts this at the head of the source, because GLSL accepts only comments and blanks before
// the version directive; the defines follow it.
constexpr const char* kVersion = "#version 330 core\n";

// Goes ahead of the fragment bodies that call Tonemap and Encode, in that order: the shoulder
// works on linear light. Tonemap scales all three channels by one factor, so the hue holds above
// the knee: a brightest channel of 1.0 becomes 0.72 + 0.28 * (1 - exp(-1)), about 0.897, and no
// input takes it past 1. Encode clamps first, since neither curve is meant for negative or larger
// values. The square-root fit still maps 0 to 0 and 1 to 1.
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
#ifdef VERTEX_LIT
    // Within half a percent of the sRGB curve from three square roots (Ian Taylor's fit),
    // where the exact curve costs three pow() a pixel on a CPU.
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
#else
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
#endif
}
)GLSL";

// Empty unless SKINNED is defined, so it can stand before every mesh and shadow vertex body.
// Weights are divided by their sum, so 2, 1, 1, 0 acts as 0.5, 0.25, 0.25, 0 and the mesh does not
// grow or shrink. A vertex with no weight stays in its bind position instead of dividing by zero,
// and a joint index past the block's end yields the identity instead of an out-of-range read.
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

// The outputs must match the fragment body RecipeFor pairs with it: vFog under VERTEX_LIT,
// vWorldPos and vNormal otherwise. In the vertex-lit path vColor is already scaled by 1 - fog and
// the fragment adds uFogColor * vFog after the texture, which equals the mix() of the per-pixel
// Fog. With density 0.01 at 100 metres d is 1 and the fog's share is about 0.63. The per-pixel
// path leaves vNormal at any length, because interpolation would shorten it anyway and the
// fragment normalises it.
constexpr const char* kMeshVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
#ifdef VERTEX_LIT
// Lit here, the pixel only looks its texture up: colour, light and the fog's share come
// down as vColor (alpha: the vertex's own) and vFog.
uniform vec4 uColor;  // linear
uniform float uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out float vFog;  // the fog's share of the colour
#ifndef UNLIT
uniform vec3 uLightDirection;  // towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uTwoSided;  // 1: a face seen from behind is lit as its back
#endif
#else
out vec3 vWorldPos;
out vec3 vNormal;
#endif
vec3 ToLinear(vec3 c) {
#ifdef VERTEX_LIT
    // A cubic within a fraction of a percent of the curve, where pow() is the dearest
    // thing a software vertex stage does.
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
#else
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
#endif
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
    vUv = aUv * uUvScale;
    gl_Position = uViewProjection * world;
#ifdef VERTEX_LIT
    vec3 base = ToLinear(aColor.rgb) * uColor.rgb;
#ifdef UNLIT
    vec3 light = vec3(1.0 + uEmission);
#else
    n = normalize(uNormalMatrix * n);
    if (uTwoSided > 0.5 && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    // The same wrapped Lambert and sky ambient as the per-pixel programs, without the sun's
    // highlight and shadows (this level has neither).
    float diffuse = clamp((dot(n, uLightDirection) + 0.3) / 1.3, 0.0, 1.0);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse + uEmission;
#endif
    float d = length(world.xyz - uCameraPosition) * uFogDensity;
    float fog = 1.0 - exp(-d * d);
    vColor = vec4(base * light * (1.0 - fog), aColor.a);
    vFog = fog;
#else
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * n;
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
#endif
}
)GLSL";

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

// Shadow returns 1 (lit) outside the map and fades to lit over the last thirtieth of its width, so
// the border shows no line. The lookup moves 0.8 texels along the normal when facing the sun and
// 2.4 when side-on. In the soft kernel four agreeing corners sum to 0 or 4, times 4 is 0 or 16,
// and the division by 16 gives the same 0 or 1 a full kernel would. In main, the smoothstep brings
// the shadow in gradually as the surface turns sunward, half strength at ndl 0.075.
constexpr const char* kLitFragment = R"GLSL(
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowViewProjection;
uniform float uShadowOn;  // 0: this surface takes no shadows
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
#ifdef FAST_SHADOWS
    // One filtered comparison, a hard edge two texels wide.
    vec2 e = min(c.xy, 1.0 - c.xy);
    return mix(1.0, texture(uShadowMap, vec3(c.xy, ref)), clamp(min(e.x, e.y) * 30.0, 0.0, 1.0));
#else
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
#endif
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

// Vertex-lit surfaces, lit or not: the light came with the vertex colour.
constexpr const char* kVertexLitFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float a = t.a * vColor.a;
#ifdef CUTOUT
    if (a < 0.5) discard;
#endif
    fragColor = vec4(Encode(Tonemap(t.rgb * vColor.rgb + uFogColor * vFog)), a * uColor.a);
}
)GLSL";

// Emission adds to a base brightness of 1, so uEmission 0 leaves the albedo as it is. Fog,
// exposure and encoding still apply, which keeps unlit surfaces consistent with lit ones at the
// same distance.
constexpr const char* kUnlitFragment = R"GLSL(
void main() {
    vec4 albedo = Albedo();
    vec3 c = albedo.rgb * (1.0 + uEmission);
    fragColor = vec4(Encode(Tonemap(Fog(c))), albedo.a);
}
)GLSL";

// Uses the attribute locations, skinning and UV scale of kMeshVertex, so the same vertex data
// casts a shadow that fits the drawn shape. A change to how the mesh body moves a vertex has to be
// made here too.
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

// Writes no colour; the depth comes from rasterisation alone. The cutout rule is the one in
// Albedo, texture alpha times vertex alpha against 0.5, so holes in the shadow line up with holes
// in the surface.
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

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), drawn as
// three vertices. Depth comes out as exactly 1.0, so against a buffer cleared to 1.0 the depth
// test must accept equal values. vRay is divided by its w in the fragment stage, since the
// quotient itself does not interpolate linearly.
constexpr const char* kSkyVertex = R"GLSL(
out vec2 vNdc;
#ifdef VERTEX_LIT
uniform mat4 uInverseViewProjection;
out vec4 vRay;  // a point of the view ray, homogeneous: linear across the screen
#endif
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
#ifdef VERTEX_LIT
    vRay = uInverseViewProjection * vec4(p, 0.5, 1.0);
#endif
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)GLSL";

// Rebuilds the view ray from the inverse matrix and grades by its height: horizon at 0, zenith at
// 1, and full ground colour from -0.2 down, where 0.2 * 5 reaches 1. The square root of the plain
// sky stands close to the 0.55 power: at height 0.25 they give 0.5 and about 0.47. The narrow sun
// term can go well over 1 and relies on Tonemap to roll it off.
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
#ifdef VERTEX_LIT
in vec4 vRay;
#endif
void main() {
#ifdef VERTEX_LIT
    // The plain sky: the same grades without the sun's glare.
    vec3 dir = normalize(vRay.xyz / vRay.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(dir.y))
                          : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 5.0, 0.0, 1.0));
#else
    vec4 p = uInverseViewProjection * vec4(vNdc, 0.5, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(dir.y, 0.55))
                          : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 5.0, 0.0, 1.0));
    float sun = max(dot(dir, uLightDirection), 0.0);
    c += uLightColor * (pow(sun, 600.0) * 3.0 + pow(sun, 16.0) * 0.15);
#endif
    fragColor = vec4(Encode(Tonemap(c)), 1.0);
}
)GLSL";

// Make stores the location of entry u at index u, so the order here must be that of the Uniform
// enum. The samplers uTexture and uShadowMap are absent because Make sets them once per program.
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
    "uSkyGround",      "uTwoSided",
};
// Catches a name added on one side only; two entries in the wrong order would still compile.
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::kCount));

// Shaders and programs have separate query calls in GL, and `program` selects which pair to use.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminator and is 0 when there is no log; at least one zero
    // byte keeps the buffer a valid empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Returns a shader the caller must delete, or 0 with the log in `error`; a failed shader is
// deleted here.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the text during the call, so `source` need not outlive it; the null length array
    // means the string is zero-terminated.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts as false so that a query which fails and writes nothing counts as a failed compile.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// What one program is made of.
struct Recipe {
    // Used only in error messages, through Describe.
    const char* name = "";
    // Given to both stages, so their #ifdef branches agree on the values passed between them.
    std::vector<const char*> defines;
    // Chunks are joined in this order, and GLSL needs a function declared before its use: helpers
    // first, the body with main last.
    std::vector<const char*> vertex;
    std::vector<const char*> fragment;
};

// Reads the kind as a number: bit 0 means skinned, bit 1 means cutout, and the position against
// Unlit and Shadow gives the family. A value of 3 gets both defines. New kinds must keep each
// family starting at a multiple of four, or the bits pick the wrong variant.
Recipe RecipeFor(ShaderKind kind, Shading shading) {
    const int k = static_cast<int>(kind);
    Recipe r;
    // Handled before the bit tests, because the sky's number carries no skinned or cutout meaning.
    if (kind == ShaderKind::Sky) {
        r.name = "sky";
        if (shading == Shading::VERTEX_LIT) r.defines.push_back("VERTEX_LIT");
        r.vertex = {kSkyVertex};
        r.fragment = {kColourChunk, kSkyFragment};
        return r;
    }
    if (k & 1) r.defines.push_back("SKINNED");
    if (k & 2) r.defines.push_back("CUTOUT");
    // The shading level is ignored here, matching Canonical, which gives shadow casters a single
    // slot.
    if (k >= static_cast<int>(ShaderKind::Shadow)) {
        r.name = "shadow";
        r.vertex = {kSkinChunk, kShadowVertex};
        r.fragment = {kShadowFragment};
        return r;
    }
    // Shadow and sky have already returned, so anything from Unlit upwards is an unlit surface.
    const bool unlit = k >= static_cast<int>(ShaderKind::Unlit);
    r.name = unlit ? "unlit" : "lit";
    r.vertex = {kSkinChunk, kMeshVertex};
    if (shading == Shading::VERTEX_LIT) {
        r.defines.push_back("VERTEX_LIT");
        // Only the vertex body reads UNLIT: it swaps the sun and ambient terms for 1 + uEmission,
        // and the fragment body is shared with lit surfaces.
        if (unlit) r.defines.push_back("UNLIT");
        r.fragment = {kColourChunk, kVertexLitFragment};
    } else {
        // Unlit surfaces get no define for fast shadows, so their recipe is the same as at the
        // soft level and Canonical can merge the two.
        if (shading == Shading::FAST_SHADOWS && !unlit) r.defines.push_back("FAST_SHADOWS");
        r.fragment = {kColourChunk, kSurfaceChunk, unlit ? kUnlitFragment : kLitFragment};
    }
    return r;
}

// The defines must precede the parts, since the #ifdef lines in the chunks are resolved from top
// to bottom.
std::string Join(const std::vector<const char*>& defines, const std::vector<const char*>& parts) {
    std::string s = kVersion;
    // Taken from the C++ constant so the size of the Bones block in GLSL cannot drift from it.
    s += "#define MAX_BONES " + std::to_string(ShaderLibrary::kMaxBones) + "\n";
    for (const char* d : defines) s += std::string("#define ") + d + "\n";
    for (const char* p : parts) s += p;
    return s;
}

// Gives a label such as "lit SKINNED VERTEX_LIT", which tells the variants of one family apart in
// an error.
std::string Describe(const Recipe& r) {
    std::string s = r.name;
    for (const char* d : r.defines) s += std::string(" ") + d;
    return s;
}

// Compiles and links one program and finds its uniforms; id 0 with the log in `error`.
ShaderProgram Make(const Recipe& r, std::string* error) {
    ShaderProgram p;
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, Join(r.defines, r.vertex), &log);
    // Skipped after a vertex failure, so `log` still holds the vertex stage's message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Join(r.defines, r.fragment), &log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = Describe(r) + " shader: " + log;
        return p;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, so nothing
    // has to keep these ids.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = Describe(r) + " program: " + InfoLog(program, true);
        glDeleteProgram(program);
        return p;
    }
    p.id = program;
    // A uniform the variant lacks, or that the GLSL compiler dropped, gets -1, which the glUniform
    // calls silently ignore. Callers can therefore set the same uniforms on any variant.
    for (size_t u = 0; u < std::size(kUniformNames); ++u) {
        p.locations[u] = glGetUniformLocation(program, kUniformNames[u]);
    }
    // Get may build a program in the middle of a frame, so the one in use is remembered and put
    // back after the samplers are set.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // glUniform1i acts on the program in use, so this must come before the sampler units are
    // assigned.
    glUseProgram(program);
    if (GLint t = glGetUniformLocation(program, "uTexture"); t >= 0) glUniform1i(t, ShaderLibrary::kTextureUnit);
    if (GLint sm = glGetUniformLocation(program, "uShadowMap"); sm >= 0)
        glUniform1i(sm, ShaderLibrary::kShadowUnit);
    // Only skinned variants contain the block; the others report an invalid index, which must not
    // be passed on.
    if (GLuint block = glGetUniformBlockIndex(program, "Bones"); block != GL_INVALID_INDEX) {
        glUniformBlockBinding(program, block, ShaderLibrary::kBonesBinding);
    }
    glUseProgram(static_cast<GLuint>(current));
    return p;
}

}  // namespace

// Release is what deletes the GL programs, and it has to run while their context is still current.
ShaderLibrary::~ShaderLibrary() = default;

// Maps levels that would give identical programs to one, so they share a slot and compile once. It
// must agree with RecipeFor: a level that starts to change a recipe must no longer be folded here.
Shading ShaderLibrary::Canonical(ShaderKind kind, Shading shading) {
    // Shadow casters draw depth only: one program whatever the level. Unlit surfaces have
    // no shadows to choose between.
    if (kind >= ShaderKind::Shadow && kind != ShaderKind::Sky) return Shading::SOFT_SHADOWS;
    // VERTEX_LIT passes through, since at that level an unlit surface does use other shader
    // bodies.
    if (kind >= ShaderKind::Unlit && kind != ShaderKind::Sky && shading == Shading::FAST_SHADOWS)
        return Shading::SOFT_SHADOWS;
    // The sky has two forms, plain for VERTEX_LIT and full for the other levels.
    if (kind == ShaderKind::Sky && shading == Shading::FAST_SHADOWS) return Shading::SOFT_SHADOWS;
    return shading;
}

// Can be called again: the old programs are dropped first and every slot becomes untried. On
// failure the reason lands in `error` through Get.
bool ShaderLibrary::Build(std::string* error) {
    // The program every lit frame uses: a GL that cannot build it cannot run the game.
    // The others are built when first drawn with.
    Release();
    return Get(ShaderKind::Lit, Shading::SOFT_SHADOWS, error).id != 0;
}

// Builds on first request and afterwards returns the stored result. The caller must check for id
// 0, which marks a failed build. The reference points into the library's own table, so Release
// resets what it refers to.
const ShaderProgram& ShaderLibrary::Get(ShaderKind kind, Shading shading, std::string* error) {
    // Must come before the slot is chosen, or equivalent levels would each compile their own copy.
    shading = Canonical(kind, shading);
    Slot& slot = programs_[static_cast<size_t>(kind)][static_cast<size_t>(shading)];
    if (!slot.tried) {
        // Marks the attempt, not its success, so a broken shader is not compiled again and logged
        // on every draw. For the same reason `error` is filled only by the call that makes the
        // attempt.
        slot.tried = true;
        std::string why;
        slot.program = Make(RecipeFor(kind, shading), &why);
        if (!slot.program.id && error) {
            *error = why;
        } else if (!slot.program.id) {
            Log::Warning("renderer: a shader does not build (" + why + "); what needs it is not drawn");
        }
        // Counts attempts, failed ones included.
        ++built_;
    }
    return slot.program;
}

// Needs the GL context that owns the programs. Ids and references obtained from Get before this
// call must not be used for drawing afterwards.
void ShaderLibrary::Release() {
    for (auto& row : programs_) {
        for (Slot& slot : row) {
            if (slot.program.id) glDeleteProgram(slot.program.id);
            // Clears `tried` as well as the id, so the next Get builds the program again instead
            // of returning an empty one.
            slot = Slot{};
        }
    }
}

}  // namespace tl

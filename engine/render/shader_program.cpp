/*
 * Compiles one shared vertex and fragment source into GL programs, varied by #define lines, and
 * feeds them their uniforms. build() lists the active uniforms once and sorts them into locations
 * for the view values and bindings for the material properties. To draw, use() comes first because
 * it makes the program current and uploads the view; apply_material() then uploads the properties
 * and binds textures. Both remember what they uploaded last and skip the uniform values the
 * program already holds.
 */
#include "engine/render/shader_program.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture2d.h"

namespace eng {
namespace {

// One vertex layout for everything: meshes feed slots 0..3 per vertex and 4..10 per instance (the model
// matrix and its normal matrix); the 2D batcher leaves 1 and 4..10 to the constant defaults.
const char* k_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec2 u_fog;
uniform float u_time;
uniform vec4 _MainTex_ST;
#ifdef SCROLL
uniform vec4 _offset;
uniform vec4 _ScrollSpeed;
#endif
#ifdef OUTLINE
uniform float _Outline;
#endif
// The material's colours multiply every pixel alike, so they are applied per vertex.
uniform vec4 _Color;
uniform vec4 _TintColor;
#if defined(NO_TEXTURE) && !defined(GRADIENT) && !defined(SCROLL) && !defined(OUTLINE) && !defined(GLOW)
// Nothing varies inside a triangle but the interpolated colour: the whole colour is made per vertex.
#define VERTEX_COLOR
uniform vec4 u_fog_color;
#endif
#ifndef NO_TEXTURE
out vec2 v_uv;
#endif
#ifdef FLAT_COLOR
// Every corner of a triangle carries the same colour: one is enough.
flat out vec4 v_color;
#else
out vec4 v_color;
#endif
out float v_fog;
#if defined(GRADIENT) || defined(SCROLL)
out vec2 v_raw_uv;
#endif
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec3 pos = a_position;
#ifdef OUTLINE
  if (dot(a_normal, a_normal) > 0.0) pos += normalize(a_normal) * _Outline;
#endif
  vec4 eye = u_view * (model * vec4(pos, 1.0));
  gl_Position = u_proj * eye;
#ifndef NO_TEXTURE
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
#ifdef SCROLL
  v_uv += _offset.xy + _ScrollSpeed.xy * u_time;
#endif
#endif
#if defined(GRADIENT) || defined(SCROLL)
  v_raw_uv = a_uv;
#endif
  v_color = a_color * _Color * _TintColor;
#ifdef LIT
  vec3 n = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  float len2 = dot(n, n);
  float ndl = len2 > 0.0 ? max(dot(n * inversesqrt(len2), u_light_dir), 0.0) : 0.0;
  v_color.rgb *= u_ambient + u_light_color * ndl;
#endif
#ifdef NO_FOG
  v_fog = 1.0;
#else
  float depth = -eye.z;
  v_fog = u_fog.y > u_fog.x ? clamp((u_fog.y - depth) / (u_fog.y - u_fog.x), 0.0, 1.0) : 1.0;
#endif
#if defined(VERTEX_COLOR) && defined(ADDITIVE) && !defined(NO_FOG)
  v_color.rgb *= v_fog;
#elif defined(VERTEX_COLOR) && !defined(NO_FOG)
  v_color.rgb = mix(u_fog_color.rgb, v_color.rgb, v_fog);
#endif
}
)";

// The first branch of main() is for variants whose whole colour, fog included, was made in the
// vertex stage. Its #if has to match the VERTEX_COLOR condition in the vertex source: out of step,
// fog would be applied twice or not at all. Each input here also needs an output of the same name
// and the same flat qualifier there.
const char* k_fragment = R"(
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 u_fog_color;
#ifdef GRADIENT
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
#endif
#ifdef SCROLL
uniform vec4 _WaterBorder;
uniform float _WaterBorderWidth;
#endif
#ifdef OUTLINE
uniform vec4 _OutlineColor;
#endif
#ifdef GLOW
uniform float _GlowPower;
uniform float global_x;
#endif
#ifndef NO_TEXTURE
in vec2 v_uv;
#endif
#ifdef FLAT_COLOR
flat in vec4 v_color;
#else
in vec4 v_color;
#endif
in float v_fog;
#if defined(GRADIENT) || defined(SCROLL)
in vec2 v_raw_uv;
#endif
out vec4 frag;
void main() {
#if defined(NO_TEXTURE) && !defined(GRADIENT) && !defined(SCROLL) && !defined(OUTLINE) && !defined(GLOW)
  frag = v_color;
}
#else
#ifdef OUTLINE
  vec4 c = _OutlineColor;
#elif defined(NO_TEXTURE)
  // Nothing to sample: the material draws with the white texture, whose product is the colours alone.
  vec4 c = v_color;
#else
  vec4 c = texture(_MainTex, v_uv) * v_color;
#endif
#ifdef GRADIENT
  c *= mix(_BottomColor, _TopColor, clamp(v_raw_uv.y, 0.0, 1.0));
#endif
#ifdef SCROLL
  float edge = min(v_raw_uv.y, 1.0 - v_raw_uv.y);
  float w = max(_WaterBorderWidth, 1e-4);
  c.rgb = mix(c.rgb, _WaterBorder.rgb, _WaterBorder.a * (1.0 - smoothstep(0.0, w, edge)));
#endif
#ifdef GLOW
  // The hot parts (red over blue) brighten with the scene's global_x; cold ones stay as they are.
  c.rgb *= 1.0 + _GlowPower * global_x * max(c.r - c.b, 0.0);
#endif
#if defined(ADDITIVE) && !defined(NO_FOG)
  c.rgb *= v_fog;
#elif !defined(NO_FOG)
  c.rgb = mix(u_fog_color.rgb, c.rgb, v_fog);
#endif
  frag = c;
}
#endif
)";

unsigned compile(GLenum type, const std::string& src, const std::string& name) {
  unsigned s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    log::error("shader " + name + ": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile: " + msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Follows the same order as apply_material(): the override texture, then material, globals and
// shader defaults. The first entry found decides, even if its texture is null; the answer is then
// false, because white would be bound anyway.
bool shader_program::samples_texture(const shader& s, const material* m, const texture* main_texture) {
  static const int k_main = shader::property_to_id("_MainTex");
  if (main_texture) return main_texture != texture2d::white().get();
  const property_value* p = m ? m->properties().find(k_main) : nullptr;
  if (!p) p = shader::globals().find(k_main);
  if (!p) p = s.defaults().find(k_main);
  return p && p->tex && p->tex.get() != texture2d::white().get();
}

shader_program::~shader_program() {
  // An id from an earlier generation may name something else in the present context, so it is left
  // alone.
  if (id_ && gl_device::ready() && gen_ == gl_device::generation()) glDeleteProgram(id_);
}

bool shader_program::current() const { return id_ && gen_ == gl_device::generation(); }

bool shader_program::build(const std::string& name, const std::string& defines) {
  if (!gl_device::ready()) return false;
  // GLSL ES wants #version on the first line, so the defines go after it and ahead of the source
  // they switch.
  const std::string head = "#version 300 es\n" + defines;
  unsigned vs = compile(GL_VERTEX_SHADER, head + k_vertex, name);
  unsigned fs = vs ? compile(GL_FRAGMENT_SHADER, head + k_fragment, name) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
    log::error("shader " + name + ": does not link: " + msg);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  gen_ = gl_device::generation();
  // Zero means nothing uploaded yet. A view therefore needs a nonzero serial: 0 would match here
  // and use() would skip its values.
  view_serial_ = 0;
  last_material_ = 0;
  bindings_.clear();
  gl_device::use_program(p);

  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buf[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buf, nullptr, &size, &type, buf);
    int loc = glGetUniformLocation(p, buf);
    if (loc < 0) continue;
    std::string n(buf);
    if (n == "u_view")
      u_view_ = loc;
    else if (n == "u_proj")
      u_proj_ = loc;
    else if (n == "u_light_dir")
      u_light_dir_ = loc;
    else if (n == "u_light_color")
      u_light_color_ = loc;
    else if (n == "u_ambient")
      u_ambient_ = loc;
    else if (n == "u_fog")
      u_fog_ = loc;
    else if (n == "u_fog_color")
      u_fog_color_ = loc;
    else if (n == "u_time")
      u_time_ = loc;
    else if (!n.empty() && (n[0] == '_' || n.rfind("global_", 0) == 0)) {
      binding b{loc, type, -1, false, -1};
      // _MainTex_ST carries the scale and offset of _MainTex: its 11 characters less 3 leave the
      // texture's own name, so both bindings look up the same property.
      if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
        b.st = true;
        b.prop_id = shader::property_to_id(n.substr(0, n.size() - 3));
      } else {
        b.prop_id = shader::property_to_id(n);
      }
      if (type == GL_SAMPLER_2D) {
        // Units count up from 0 in the order the driver lists the samplers. The number is stored
        // in the program once; later draws change only the texture bound to the unit.
        b.unit = unit++;
        glUniform1i(loc, b.unit);
      }
      bindings_.push_back(b);
    }
  }
  return true;
}

void shader_program::use(const view_uniforms& v) {
  gl_device::use_program(id_);
  // Uniforms belong to the program and survive a switch to another, so a view is uploaded once per
  // program. Changed view values need a new serial to be seen.
  if (view_serial_ == v.serial) return;
  view_serial_ = v.serial;
  if (u_view_ >= 0) glUniformMatrix4fv(u_view_, 1, GL_FALSE, &v.view[0][0]);
  if (u_proj_ >= 0) glUniformMatrix4fv(u_proj_, 1, GL_FALSE, &v.proj[0][0]);
  if (u_light_dir_ >= 0) glUniform3fv(u_light_dir_, 1, &v.light_dir[0]);
  if (u_light_color_ >= 0) glUniform3fv(u_light_color_, 1, &v.light_color[0]);
  if (u_ambient_ >= 0) glUniform3fv(u_ambient_, 1, &v.ambient[0]);
  // fog.x is the depth where fog starts and fog.y where it is complete: with (10, 50), depth 20
  // keeps (50 - 20) / 40 = 0.75 of the colour. When y isn't above x there is no fog.
  if (u_fog_ >= 0) glUniform2fv(u_fog_, 1, &v.fog[0]);
  if (u_fog_color_ >= 0) glUniform4fv(u_fog_color_, 1, &v.fog_color[0]);
  if (u_time_ >= 0) glUniform1f(u_time_, v.time);
}

// Resolves each binding from the material, then the globals, then the defaults of s. Since s isn't
// part of the comparison below, a program has to stay with one shader.
void shader_program::apply_material(const shader& s, const material* m, texture* main_texture) {
  static const int k_main = shader::property_to_id("_MainTex");
  const property_sheet& globals = shader::globals();
  const std::uint64_t serial = m ? m->serial() : 0, version = m ? m->version() : 0;
  // A null material has serial 0 and so never counts as unchanged. The globals' version is
  // included because a global may supply a property the material leaves unset.
  const bool same = serial == last_material_ && version == last_material_version_ &&
                    globals.version() == last_globals_version_ && main_texture == last_main_ && serial != 0;
  last_material_ = serial;
  last_material_version_ = version;
  last_globals_version_ = globals.version();
  last_main_ = main_texture;
  for (const binding& b : bindings_) {
    // Uniform values live in the program; texture units are shared, so those are bound every time.
    if (same && b.unit < 0) continue;
    const property_value* p = m ? m->properties().find(b.prop_id) : nullptr;
    if (!p) p = globals.find(b.prop_id);
    if (!p) p = s.defaults().find(b.prop_id);
    if (b.unit >= 0) {
      texture* t = (main_texture && b.prop_id == k_main) ? main_texture : (p ? p->tex.get() : nullptr);
      // The id is fetched before the bind, as gl_texture() may create a render target and bind its
      // texture to unit 0 on the way. It gives 0 for a target that couldn't be made, and white
      // then stands in.
      unsigned id = t ? t->gl_texture() : 0;
      if (!id) id = texture2d::white()->gl_texture();
      gl_device::bind_texture(b.unit, id);
      continue;
    }
    if (b.st) {
      // Without an entry the uv passes unchanged. Scale 2 and offset 0.5 turn u = 0.25 into 1.0.
      // An override main_texture doesn't bring its own scale: the entry's still applies.
      vec4 st = p ? vec4(p->scale, p->offset) : vec4(1, 1, 0, 0);
      glUniform4fv(b.location, 1, &st[0]);
      continue;
    }
    const vec4 v = p ? p->value : vec4(0.0f);
    // The value is a vec4 and the uniform's type decides how many components are sent. An int is
    // truncated: 2.9 gives 2. Types not listed keep what the program already has.
    switch (b.gl_type) {
      case GL_FLOAT:
        glUniform1f(b.location, v.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(b.location, 1, &v[0]);
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(b.location, 1, &v[0]);
        break;
      case GL_FLOAT_VEC4:
        glUniform4fv(b.location, 1, &v[0]);
        break;
      case GL_INT:
        glUniform1i(b.location, static_cast<int>(v.x));
        break;
      default:
        break;
    }
  }
}

}  // namespace eng

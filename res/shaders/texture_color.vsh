// A texture tinted by the vertex colour (the material colour when the mesh has no colours).
// The source header's default precision is lowp, meant for fragment work; positions, texture
// coordinates and colours are computed here in full precision, the vertex stage's own default.
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_modelViewProjectionMatrix;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}

// Outlined bitmap text: the fill colour and the outline colour per vertex.
// The source header's default precision is lowp, meant for fragment work; positions, texture
// coordinates and colours are computed here in full precision, the vertex stage's own default.
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec4 a_color2;
attribute vec2 a_texCoord;

uniform mat4 u_modelViewProjectionMatrix;

varying lowp vec4 v_color;
varying lowp vec4 v_color2;
varying mediump vec2 v_texCoord;

void main()
{
    v_color = a_color;
    v_color2 = a_color2;
    v_texCoord = a_texCoord;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}

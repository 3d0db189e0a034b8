// An avatar picture: texture coordinates of its place in the atlas, and mask coordinates
// ("MaskUVs") running from (0, 0) to (1, 1) over the quad whatever part of the atlas it takes.
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec2 a_maskCoord;

uniform mat4 u_modelViewProjectionMatrix;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_maskCoord;

void main()
{
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_maskCoord = a_maskCoord;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}

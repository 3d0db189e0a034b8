// Vertex colour only: position by the model-view-projection matrix, colour passed on.
// The source header's default precision is lowp, meant for fragment work; positions, texture
// coordinates and colours are computed here in full precision, the vertex stage's own default.
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;

uniform mat4 u_modelViewProjectionMatrix;

varying lowp vec4 v_color;

void main()
{
    v_color = a_color;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}

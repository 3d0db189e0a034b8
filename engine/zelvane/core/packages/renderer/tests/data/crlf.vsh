attribute vec4 a_position;
uniform mat4 u_modelViewProjectionMatrix;
#define SCALE 1.0
void main()
{
    gl_Position = u_modelViewProjectionMatrix * a_position * SCALE;
}

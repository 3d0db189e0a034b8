struct SLight
{
    lowp vec3 ambient;
    lowp vec3 diffuse;
};
uniform SLight u_lights[8];
uniform lowp vec4 u_color4;
uniform int u_numLights;

void main()
{
    lowp vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
    {
        if (i < u_numLights)
        {
            sum += u_lights[i].ambient + u_lights[i].diffuse;
        }
    }
    gl_FragColor = u_color4 * vec4(sum, 1.0);
}

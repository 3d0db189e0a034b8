// The picture tinted by the vertex colour, outside the circle of the mask coordinates transparent
// with a soft edge. A mesh without mask coordinates takes the default (0.5, 0.5) and shows whole.
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_maskCoord;

void main()
{
    mediump float d = distance(v_maskCoord, vec2(0.5, 0.5));
    lowp float inside = 1.0 - smoothstep(0.47, 0.5, d);
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * vec4(1.0, 1.0, 1.0, inside);
}

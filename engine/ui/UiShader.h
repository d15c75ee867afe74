#pragma once

namespace Orvo {

class Material;
class Shader;

// "Orvo/UI": blended, seen from both sides, tested against the scene's depth without writing it, with a
// clip rectangle in target pixels ("_ClipRect" as xMin, yMin, xMax, yMax; on while "_ClipEnabled" is 1).
const Shader& UiShader();
const Material& UiDefaultMaterial();

} // namespace Orvo

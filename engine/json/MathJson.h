#pragma once

// JSON forms of the math types: members named after the fields ({"x","y","z"}, {"r","g","b","a"}, ...).
#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Orvo {

ORVO_JSON_FIELDS_EXTERNAL(Vector2, x, y)
ORVO_JSON_FIELDS_EXTERNAL(Vector3, x, y, z)
ORVO_JSON_FIELDS_EXTERNAL(Vector4, x, y, z, w)
ORVO_JSON_FIELDS_EXTERNAL(Quaternion, x, y, z, w)
ORVO_JSON_FIELDS_EXTERNAL(Rect, x, y, width, height)
ORVO_JSON_FIELDS_EXTERNAL(Color, r, g, b, a)
ORVO_JSON_FIELDS_EXTERNAL(Color32, r, g, b, a)

} // namespace Orvo

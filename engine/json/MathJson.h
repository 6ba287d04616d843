#pragma once

// The engine's value types as record fields: each reads and writes as an object of its components.

#include "engine/json/JsonUtility.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

GULMORA_JSON_VALUE(Engine::Vector2, x, y)
GULMORA_JSON_VALUE(Engine::Vector3, x, y, z)
GULMORA_JSON_VALUE(Engine::Vector4, x, y, z, w)
GULMORA_JSON_VALUE(Engine::Vector2Int, x, y)
GULMORA_JSON_VALUE(Engine::Vector3Int, x, y, z)
GULMORA_JSON_VALUE(Engine::Quaternion, x, y, z, w)
GULMORA_JSON_VALUE(Engine::Color, r, g, b, a)
GULMORA_JSON_VALUE(Engine::Color32, r, g, b, a)
GULMORA_JSON_VALUE(Engine::Rect, x, y, width, height)
GULMORA_JSON_VALUE(Engine::Bounds, center, extents)

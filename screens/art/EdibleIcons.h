#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Quenza::Gulmora {

class Database;
struct EdibleDefinition;

/// An edible's picture drawn from its model's shapes and colours, seen from the front and a little above;
/// null for a model without parts. Drawn anew on each call.
std::shared_ptr<Engine::Sprite> DrawEdibleIcon(const EdibleDefinition& definition);
/// The picture named `icon`: the icon library's when it draws that name, else the drawing of the catalogue's
/// edible that carries that icon name (drawn once per name and kept for the run); null (logged once) when
/// neither has it.
std::shared_ptr<Engine::Sprite> FindIcon(const std::string& icon, const Database* database);

} // namespace Quenza::Gulmora

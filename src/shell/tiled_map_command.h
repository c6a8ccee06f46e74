// «Объекты» > «Импорт карты Tiled (.tmx)…»: the map becomes a background
// object of the library, where «Загрузить» takes objects from and where the
// map editor keeps its pictures; the project gets it through «Загрузить».
#pragma once

class QWidget;

namespace karvento {

class ProgramFolder;
struct WindowSeams;

void importTiledMap(QWidget* window, const WindowSeams& seams, const ProgramFolder& folder);

} // namespace karvento

#pragma once
// The picture of a figure on a screen (a collection card, a figure offer), in the look it has in
// the world: a round-bellied creature (a body and a head) in its rarity's colour, with dark eyes.
// The screen's icon names the figure's sprite and carries its tint (on a collection card white
// for a figure ever owned, black for one never owned); no sprite is drawn here, so the icon draws
// nothing itself and the picture is made of plain rectangles under it, in the figure's colours
// times that tint: a black tint gives a silhouette on the screen's light backdrop.

#include "engine/ui/image.h"
#include "game/data/figure_so.h"

namespace Game01::Scripts::Figure {

// Replaces whatever picture `icon` holds with `figure`'s, tinted as the icon is.
void DrawFigurePicture(engine::Image& icon, const Scriptable::FigureSO& figure);

}  // namespace Game01::Scripts::Figure

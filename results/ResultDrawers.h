// The result window's drawers looked up by kind (DisplayModes.h): the frame
// and mesh of ResultPicture.h, the contours of ContourPicture.h and the
// deformed mesh and stress arrows of DeformationPicture.h.  A kind whose
// drawer is not built draws the mesh picture in its place.
#pragma once

#include "ResultPicture.h"

#include <string_view>

// The drawer of a kind; null while it is not built.
ResultDrawerFunction DrawerOf(ResultDrawer kind);

// Draws the picture of a kind: its drawer, or the mesh picture while it has none.
DrawStatus DrawResult(ResultPicture& picture, ResultDrawer kind);

// Which picture the redraw of a window loaded for `mode` shows: the
// all-period drawer when MaxViewKind holds the mode's all-period word,
// else the per-step drawer.
struct DrawChoice {
    ResultDrawer Drawer = ResultDrawer::Mesh;
    bool AllPeriod = false;
};
DrawChoice ChooseDrawer(const DisplayModeRow& mode, std::string_view maxViewKind);

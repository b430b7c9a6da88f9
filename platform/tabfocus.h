// The keyboard focus of a surface whose picture buttons take part in its
// window's Tab order (graphics.h, GraphicSurface::SetKeyboardOrder). The
// toolkit moves the focus from control to control itself; on such a surface
// the move is answered here, over the surface's child windows and its picture
// buttons in one order. While the keyboard is on a picture button, the
// surface itself holds the toolkit's focus.
#pragma once

namespace platform {

class GraphicSurface;

// From now on, Tab and Shift+Tab move through the surface's child windows and
// the picture buttons of its keyboard order, each child window as the toolkit
// moves through it (a page moves through its own links first); past the last
// the focus goes on to what follows the surface, wrapping round the window as
// the toolkit does. Arrow keys on a picture button leave the focus there.
// A Tab a page hands back after moving the focus out of itself moves it no
// further.
void TraverseSurfaceByKeyboard(GraphicSurface* surface);
// Leaves the focus moves to the toolkit again, as the surface goes.
void StopTraversingSurface(GraphicSurface* surface);

// Gives the surface itself the toolkit's focus, for a picture button.
void GrabSurfaceFocus(GraphicSurface* surface);
// Whether the surface itself is its window's focused control, its window
// active or not.
bool SurfaceIsFocus(const GraphicSurface* surface);
// Whether it is, and its window is active: then a focus mark shows.
bool SurfaceHasFocus(const GraphicSurface* surface);

}  // namespace platform

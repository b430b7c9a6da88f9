// What a screen reader (and a test tool) reads of a control on the desktop's
// accessibility bus. Controls that show their own text (buttons, labels) are
// named by it; the others (text boxes, lists, the page-source pane) are named
// here after what they hold, the way their label or role reads to a user.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxWindow;

namespace platform {

class GraphicSurface;
class Picture;

// Names a control: its toolkit name (by which tests find it too) and its
// accessible name on the bus. name is 8-bit (Windows-1252) text.
void NameControl(wxWindow* control, const std::string& name);

// Puts a control that acts as a link on the bus: a link named name whose one
// action ("jump") runs follow from the event loop, as a click does, while the
// control is on screen. Done once, as the control is made.
void ExposeLink(wxWindow* control, const std::string& name, std::function<void()> follow);

// Makes label the caption of control on the bus (labelled-by and label-for,
// both ways): a value shown beside its caption ("Total:" and "13") is read
// as one pair, not as two loose texts.
void LabelControl(wxWindow* label, wxWindow* control);

// Describes window on the bus by the values it shows, each after its caption
// ("Number of visited pages:: 3, Total: 17"): a screen reader says a window's
// description after its name as the window opens, so the values are heard
// without hunting for them. Each pair is a caption and its value, read from
// their texts as they stand; called again whenever a value changes.
void DescribeByCaptionedValues(wxWindow* window,
                               const std::vector<std::pair<wxWindow*, wxWindow*>>& pairs);

// Puts the pictures of a surface that act or show a value on the bus, as
// children of the surface: a picture with a click command as a push button
// named by its name, whose one action clicks it as the mouse does; a picture
// that shows a value as a progress bar. Done once per surface, as it is made;
// ForgetPictures takes them off as it goes.
void ExposePictures(GraphicSurface* surface);
void ForgetPictures(GraphicSurface* surface);
// Tells the bus that a picture's shown value changed.
void PictureValueChanged(Picture* picture);
// The keyboard focus moves to a picture button of surface, from the one that
// had it (nullptr for none): the button stands for the surface on the bus
// while the surface holds the toolkit's focus, so a screen reader says "Go
// push button" where it would name the surface. Told to the bus here when
// the surface has the focus already, else by the toolkit as it takes it.
void PictureFocusMoved(GraphicSurface* surface, Picture* from, Picture* to);
// The keyboard focus left the surface, on that picture button.
void PictureFocusLeft(GraphicSurface* surface, Picture* button);

}  // namespace platform

/*
 * Gives wxWidgets controls over GTK their names, relations and actions through ATK, and makes
 * accessible objects for pictures, which have no widget of their own. ExposePictures and
 * ExposeLink record a pointer on the GtkWidget and give its class an accessible type whose
 * callbacks look that pointer up at each request. Picture accessibles are made on first need and
 * kept in one map keyed by picture, until ForgetPictures marks them defunct and drops the map's
 * reference. A reader may hold such an object longer, so callbacks that read the picture test its
 * pointer first.
 */
#include "platform/accessibility.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/tabfocus.h"

namespace platform {

// The same text goes out in two spellings: as a wxString for the toolkit name and as UTF-8 for
// ATK.
void NameControl(wxWindow* control, const std::string& name) {
  control->SetName(ToWx(name));
  const std::string utf8 = AnsiToUtf8(name);
  GtkWidget* widget = control->GetHandle();
  atk_object_set_name(gtk_widget_get_accessible(widget), utf8.c_str());
  // A multi-line text box or a list is a scrolled window around the view a
  // screen reader lands on: the view carries the name too.
  if (GTK_IS_SCROLLED_WINDOW(widget)) {
    // A scrolled window that has no child yet gives null, and then only its own accessible is
    // named.
    if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget))) {
      atk_object_set_name(gtk_widget_get_accessible(view), utf8.c_str());
    }
  }
}

// ATK does not derive one relation from the other, so each side is told of its partner.
void LabelControl(wxWindow* label, wxWindow* control) {
  AtkObject* caption = gtk_widget_get_accessible(label->GetHandle());
  AtkObject* labelled = gtk_widget_get_accessible(control->GetHandle());
  atk_object_add_relationship(labelled, ATK_RELATION_LABELLED_BY, caption);
  atk_object_add_relationship(caption, ATK_RELATION_LABEL_FOR, labelled);
}

// Rebuilds the whole description from the labels at each call, so the caller passes every pair,
// not just the one that changed. No pairs give an empty description.
void DescribeByCaptionedValues(wxWindow* window,
                               const std::vector<std::pair<wxWindow*, wxWindow*>>& pairs) {
  wxString description;
  for (const auto& [caption, value] : pairs) {
    // A pair adds at least its space, so the text is empty only before the first one and no
    // separator leads.
    if (!description.empty()) description += ", ";
    description += caption->GetLabel() + " " + value->GetLabel();
  }
  atk_object_set_description(gtk_widget_get_accessible(window->GetHandle()),
                             description.utf8_str());
}

namespace {

// The pictures are drawn on their surface, not widgets: the surface's
// accessible (a container's, for its child widgets) is given a type of our
// own that adds one accessible per acting picture after the child widgets.
// The toolkit's plain windows share one widget class, so a link's host (a
// plain window too) gets the same type, whose action interface answers only
// for a window recorded as a link.

constexpr char kSurfaceKey[] = "kelvorant-graphic-surface";
constexpr char kLinkKey[] = "kelvorant-link";
// This key belongs to GTK's accessibility code, which looks it up itself, so its spelling must
// stay as it is.
constexpr char kFocusObjectKey[] = "gail-focus-object";

// Owned by the widget's data under kLinkKey, and deleted by the destroy function ExposeLink gives
// with it.
struct LinkAction {
  wxWindow* control;
  std::function<void()> follow;
};

// The instance struct of a GObject type: parent must stay the first member, since ATK and Self
// cast between the two pointers. surface is not cleared when picture is, so it may be used only
// after picture was found not to be null.
struct PictureAccessible {
  AtkObject parent;
  Picture* picture;  // nullptr once its surface has gone
  GraphicSurface* surface;
};

PictureAccessible* Self(gpointer object) { return reinterpret_cast<PictureAccessible*>(object); }

// Decides whether a picture is on the bus at all. If the answer changes for one picture, the child
// index of the exposed ones after it shifts.
bool Exposed(const Picture* picture) { return picture->OnClick || picture->ShowsValue(); }

// Keeps the surface's own order. Count, index and child lookup all start from this list, which is
// what makes their positions agree.
std::vector<Picture*> ExposedPictures(const GraphicSurface* surface) {
  std::vector<Picture*> exposed;
  for (Picture* picture : surface->Pictures()) {
    if (Exposed(picture)) exposed.push_back(picture);
  }
  return exposed;
}

// One map serves all surfaces. An entry owns the reference g_object_new gave, and ForgetPictures
// releases it after erasing the entry.
std::unordered_map<Picture*, AtkObject*>& Accessibles() {
  static std::unordered_map<Picture*, AtkObject*> accessibles;
  return accessibles;
}

// ---- a picture ----

AtkStateSet* PictureStates(AtkObject* object) {
  // The caller owns this new set. It is worked out afresh at each request, so no state is stored
  // that could go stale.
  AtkStateSet* states = atk_state_set_new();
  const PictureAccessible* self = Self(object);
  // With the picture gone, DEFUNCT is the whole answer, and the surface pointer is not touched.
  if (self->picture == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  atk_state_set_add_state(states, ATK_STATE_ENABLED);
  atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  // Focusable follows the surface's keyboard order, not the click command: an exposed picture the
  // keys cannot reach does not claim to take the focus.
  const std::vector<Picture*>& keyboard_order = self->surface->KeyboardOrder();
  if (std::find(keyboard_order.begin(), keyboard_order.end(), self->picture) !=
      keyboard_order.end()) {
    atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  }
  // A surface can have a focused picture while the toolkit's focus is elsewhere, so both are
  // asked.
  if (self->surface->FocusedPicture() == self->picture && SurfaceHasFocus(self->surface)) {
    atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  }
  // VISIBLE is the picture's own flag, while SHOWING also needs the surface on screen: a picture
  // in a hidden window may have the first without the second.
  if (self->picture->Visible()) {
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    if (self->surface->IsShownOnScreen()) atk_state_set_add_state(states, ATK_STATE_SHOWING);
  }
  return states;
}

// The reverse of SurfaceChild. The parent counts widgets and exposed pictures together, so taking
// the pictures off leaves the widgets: 5 children with 3 pictures give 2 widgets, and the second
// picture has index 3. A picture that is gone or no longer exposed gives -1.
gint PictureIndex(AtkObject* object) {
  const PictureAccessible* self = Self(object);
  AtkObject* parent = atk_object_get_parent(object);
  if (self->picture == nullptr || parent == nullptr) return -1;
  const std::vector<Picture*> exposed = ExposedPictures(self->surface);
  const gint widgets = atk_object_get_n_accessible_children(parent) - gint(exposed.size());
  for (size_t i = 0; i < exposed.size(); ++i) {
    if (exposed[i] == self->picture) return widgets + gint(i);
  }
  return -1;
}

// Bounds are relative to the surface, so they serve as parent coordinates unchanged. Other kinds
// go by way of the screen, and window coordinates then take off the top-level window's corner: a
// picture at 130,90 on the screen in a window at 100,50 is at 30,40. A gone picture leaves four
// zeros.
void PictureExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                    AtkCoordType coordinates) {
  const PictureAccessible* self = Self(component);
  *x = *y = *width = *height = 0;
  if (self->picture == nullptr) return;
  const wxRect bounds = self->picture->Bounds();
  wxPoint at = bounds.GetTopLeft();
  if (coordinates != ATK_XY_PARENT) at = self->surface->ClientToScreen(at);
  if (coordinates == ATK_XY_WINDOW) {
    at -= wxGetTopLevelParent(self->surface)->GetScreenPosition();
  }
  *x = at.x;
  *y = at.y;
  *width = bounds.width;
  *height = bounds.height;
}

void ComponentInit(gpointer iface, gpointer) {
  static_cast<AtkComponentIface*>(iface)->get_extents = PictureExtents;
}

// The press runs from the event loop, as a click does, and after this call
// returns to the bus: a command may open a message box with a loop of its own.
gboolean PictureDoAction(AtkAction* action, gint i) {
  const PictureAccessible* self = Self(action);
  // Action 0 is the only one. A hidden picture refuses it, and FALSE tells the caller that nothing
  // was queued.
  if (i != 0 || self->picture == nullptr || !self->picture->Visible()) return FALSE;
  // The picture is copied out of the accessible, which may be released before the queued call
  // runs. wxWidgets drops a window's pending calls when the window is destroyed, so the click does
  // not run after the surface has gone.
  Picture* picture = self->picture;
  self->surface->CallAfter([picture] { RunGuarded([picture] { picture->ClickAsMouseDoes(); }); });
  return TRUE;
}
gint PictureActionCount(AtkAction*) { return 1; }
const gchar* PictureActionName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }

void ActionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = PictureDoAction;
  action->get_n_actions = PictureActionCount;
  action->get_name = PictureActionName;
}

// A request that arrives after the picture has gone gets 0 here and in MaximumOf.
double ValueOf(gpointer object) {
  const PictureAccessible* self = Self(object);
  return self->picture != nullptr ? self->picture->Value() : 0;
}
double MaximumOf(gpointer object) {
  const PictureAccessible* self = Self(object);
  return self->picture != nullptr ? self->picture->Maximum() : 0;
}
void PictureValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  *current = ValueOf(value);
  // Null text means there is no wording for the value, and the reader is left with the number.
  if (text != nullptr) *text = nullptr;
}
// Made new for each request because the caller frees it. A gone picture gives the range 0 to 0.
AtkRange* PictureRange(AtkValue* value) { return atk_range_new(0, MaximumOf(value), nullptr); }
// The older form of the same, which some readers still ask.
void SetDouble(GValue* value, double number) {
  // g_value_init accepts only an unset GValue, so value must come in zeroed.
  g_value_init(value, G_TYPE_DOUBLE);
  g_value_set_double(value, number);
}
void PictureCurrentValue(AtkValue* value, GValue* out) { SetDouble(out, ValueOf(value)); }
void PictureMaximumValue(AtkValue* value, GValue* out) { SetDouble(out, MaximumOf(value)); }
void PictureMinimumValue(AtkValue*, GValue* out) { SetDouble(out, 0); }

// No setter is filled in, so the bus can read the value but not change it.
void ValueInit(gpointer iface, gpointer) {
  auto* value = static_cast<AtkValueIface*>(iface);
  value->get_value_and_text = PictureValueAndText;
  value->get_range = PictureRange;
  value->get_current_value = PictureCurrentValue;
  value->get_maximum_value = PictureMaximumValue;
  value->get_minimum_value = PictureMinimumValue;
}

// Only what must be worked out at each request is overridden; name, role and parent are stored on
// the object by AccessibleOf.
void PictureClassInit(gpointer klass, gpointer) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->ref_state_set = PictureStates;
  object->get_index_in_parent = PictureIndex;
}

// A push button, or a progress bar for a picture that shows a value.
GType PictureType(bool shows_value) {
  // GLib lets a type name be registered once per process, so each of the two types is kept after
  // its first use; 0 means not registered yet.
  static GType types[2] = {0, 0};
  GType& type = types[shows_value ? 1 : 0];
  if (type == 0) {
    type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, shows_value ? "KelvorantPictureValue" : "KelvorantPictureButton",
        sizeof(AtkObjectClass), PictureClassInit, sizeof(PictureAccessible), nullptr,
        GTypeFlags(0));
    // GLib copies the interface info, so a local will do. Both interfaces are added before
    // AccessibleOf makes the first object of the type.
    const GInterfaceInfo component{ComponentInit, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    // A picture gets one or the other: one that shows a value offers no action, even if it has a
    // click command.
    const GInterfaceInfo acting{shows_value ? ValueInit : ActionInit, nullptr, nullptr};
    g_type_add_interface_static(type, shows_value ? ATK_TYPE_VALUE : ATK_TYPE_ACTION, &acting);
  }
  return type;
}

// Returns a pointer borrowed from the map, so a caller that hands it on must add a reference, as
// SurfaceChild does. Type, role, name and parent are fixed by the first call; later calls return
// the same object unchanged.
AtkObject* AccessibleOf(Picture* picture, GraphicSurface* surface, AtkObject* parent) {
  // An unknown picture gets a null entry here, which the reference then fills in place.
  AtkObject*& accessible = Accessibles()[picture];
  if (accessible == nullptr) {
    accessible = ATK_OBJECT(g_object_new(PictureType(picture->ShowsValue()), nullptr));
    Self(accessible)->picture = picture;
    Self(accessible)->surface = surface;
    atk_object_set_role(accessible,
                        picture->ShowsValue() ? ATK_ROLE_PROGRESS_BAR : ATK_ROLE_PUSH_BUTTON);
    atk_object_set_name(accessible, AnsiToUtf8(picture->Name()).c_str());
    atk_object_set_parent(accessible, parent);
  }
  return accessible;
}

// ---- the surface ----

AtkObjectClass* container_class = nullptr;

GraphicSurface* SurfaceOf(AtkObject* object) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  // An accessible can outlive its widget. Null also comes back for a plain window with no surface
  // recorded, and after ForgetPictures.
  if (widget == nullptr) return nullptr;
  return static_cast<GraphicSurface*>(g_object_get_data(G_OBJECT(widget), kSurfaceKey));
}

gint SurfaceChildCount(AtkObject* object) {
  const gint widgets = container_class->get_n_children(object);
  const GraphicSurface* surface = SurfaceOf(object);
  return widgets + (surface != nullptr ? gint(ExposedPictures(surface).size()) : 0);
}

// The caller owns the reference returned, for a widget and a picture alike. With 2 widgets and 3
// pictures, i = 3 gives the second picture and i = 5 gives null.
AtkObject* SurfaceChild(AtkObject* object, gint i) {
  const gint widgets = container_class->get_n_children(object);
  if (i < widgets) return container_class->ref_child(object, i);
  GraphicSurface* surface = SurfaceOf(object);
  if (surface == nullptr) return nullptr;
  const std::vector<Picture*> exposed = ExposedPictures(surface);
  const size_t k = size_t(i - widgets);
  if (k >= exposed.size()) return nullptr;
  return ATK_OBJECT(g_object_ref(AccessibleOf(exposed[k], surface, object)));
}

void SurfaceClassInit(gpointer klass, gpointer) {
  // The overrides call the container's own methods through this pointer. GObject runs the class
  // init before the first instance exists, so it is set by the time they need it.
  container_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  ATK_OBJECT_CLASS(klass)->get_n_children = SurfaceChildCount;
  ATK_OBJECT_CLASS(klass)->ref_child = SurfaceChild;
}

// ---- a link ----

LinkAction* LinkOf(gpointer object) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  if (widget == nullptr) return nullptr;
  return static_cast<LinkAction*>(g_object_get_data(G_OBJECT(widget), kLinkKey));
}

// As a picture's press: from the event loop, after the bus's call returns.
gboolean LinkDoAction(AtkAction* action, gint i) {
  const LinkAction* link = LinkOf(action);
  if (i != 0 || link == nullptr || !link->control->IsShownOnScreen()) return FALSE;
  // follow is copied into the queued call, because the LinkAction may be deleted with its widget
  // before or while it runs.
  link->control->CallAfter([follow = link->follow] { RunGuarded(follow); });
  return TRUE;
}
gint LinkActionCount(AtkAction* action) { return LinkOf(action) != nullptr ? 1 : 0; }
const gchar* LinkActionName(AtkAction* action, gint i) {
  return i == 0 && LinkOf(action) != nullptr ? "jump" : nullptr;
}

void LinkActionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = LinkDoAction;
  action->get_n_actions = LinkActionCount;
  action->get_name = LinkActionName;
}

// The instance and class sizes are the parent's, since the type adds no fields: what it knows lies
// in the widget's data. The interface is added inside the initialiser, so the type is complete
// before it is first returned.
GType SurfaceAccessibleType() {
  static const GType type = [] {
    const GType registered =
        g_type_register_static_simple(GTK_TYPE_CONTAINER_ACCESSIBLE, "KelvorantSurfaceAccessible",
                                      sizeof(GtkContainerAccessibleClass), SurfaceClassInit,
                                      sizeof(GtkContainerAccessible), nullptr, GTypeFlags(0));
    const GInterfaceInfo acting{LinkActionInit, nullptr, nullptr};
    g_type_add_interface_static(registered, ATK_TYPE_ACTION, &acting);
    return registered;
  }();
  return type;
}

// The type is the widget class's: every plain window gets it, and it adds
// nothing where no surface or link is recorded. It must be given before the
// window's accessible is first asked for.
void UseOwnAccessibleType(GtkWidget* widget) {
  // Remembers the class last given the type, so further windows of that class skip the call. GTK
  // accepts only a type derived from the one the class already has, hence the container accessible
  // as parent.
  static GtkWidgetClass* given = nullptr;
  GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(widget);
  if (given != klass) {
    gtk_widget_class_set_accessible_type(klass, SurfaceAccessibleType());
    given = klass;
  }
}

}  // namespace

void ExposePictures(GraphicSurface* surface) {
  GtkWidget* widget = surface->GetHandle();
  // A borrowed pointer with no destroy function: ForgetPictures has to clear it before the surface
  // goes.
  g_object_set_data(G_OBJECT(widget), kSurfaceKey, surface);
  // Accessibles are made when first asked, after the window's pictures are
  // all there.
  UseOwnAccessibleType(widget);
}

void ExposeLink(wxWindow* control, const std::string& name, std::function<void()> follow) {
  GtkWidget* widget = control->GetHandle();
  // Must come before NameControl, which asks for the accessible and thereby settles its type.
  UseOwnAccessibleType(widget);
  g_object_set_data_full(G_OBJECT(widget), kLinkKey, new LinkAction{control, std::move(follow)},
                         [](gpointer link) { delete static_cast<LinkAction*>(link); });
  NameControl(control, name);
  atk_object_set_role(gtk_widget_get_accessible(widget), ATK_ROLE_LINK);
}

// Needs the surface's handle and its list of pictures still in place. The key is cleared first, so
// a reader asking for children during the signals below finds none of the pictures.
void ForgetPictures(GraphicSurface* surface) {
  g_object_set_data(G_OBJECT(surface->GetHandle()), kSurfaceKey, nullptr);
  for (Picture* picture : surface->Pictures()) {
    const auto found = Accessibles().find(picture);
    // A picture nobody asked about never got an accessible.
    if (found == Accessibles().end()) continue;
    AtkObject* accessible = found->second;
    Accessibles().erase(found);
    if (AtkObject* parent = atk_object_get_parent(accessible)) {
      // The focus object is recorded without a reference of its own, so it is cleared before the
      // object it may name can be freed.
      g_object_set_data(G_OBJECT(parent), kFocusObjectKey, nullptr);
    }
    // Cleared before the signal, so a listener that asks for the states in reply already gets
    // DEFUNCT. The object lives on past the unref if a reader still holds it.
    Self(accessible)->picture = nullptr;
    atk_object_notify_state_change(accessible, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(accessible);
  }
}

// to must not be null. It is recorded as the focus object even when the surface lacks the focus,
// ready for when it comes.
void PictureFocusMoved(GraphicSurface* surface, Picture* from, Picture* to) {
  AtkObject* parent = gtk_widget_get_accessible(surface->GetHandle());
  AtkObject* accessible = AccessibleOf(to, surface, parent);
  // The toolkit's own focus object: its accessible of a focused widget tells
  // the focus, and leaves the focused state to, the object recorded here.
  g_object_set_data(G_OBJECT(parent), kFocusObjectKey, accessible);
  if (!SurfaceHasFocus(surface)) return;
  // The loss is told before the gain, so a listener does not see two focused buttons.
  if (from != nullptr) {
    atk_object_notify_state_change(AccessibleOf(from, surface, parent), ATK_STATE_FOCUSED, FALSE);
  }
  atk_object_notify_state_change(accessible, ATK_STATE_FOCUSED, TRUE);
}

// Only announces the loss. The recorded focus object stays, so the same button stands for the
// surface when the focus returns.
void PictureFocusLeft(GraphicSurface* surface, Picture* button) {
  AtkObject* parent = gtk_widget_get_accessible(surface->GetHandle());
  atk_object_notify_state_change(AccessibleOf(button, surface, parent), ATK_STATE_FOCUSED, FALSE);
}

// Looks the picture up without making an accessible: if none was made, there is nobody to tell.
// The property notice and the signal carry the same news in ATK's older and newer forms.
void PictureValueChanged(Picture* picture) {
  const auto found = Accessibles().find(picture);
  if (found == Accessibles().end()) return;
  g_object_notify(G_OBJECT(found->second), "accessible-value");
  // The arguments pass unchecked as a double and a string; the null is the signal's text, not an
  // end mark.
  g_signal_emit_by_name(found->second, "value-changed", picture->Value(), nullptr);
}

}  // namespace platform

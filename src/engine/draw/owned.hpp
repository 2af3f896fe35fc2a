// Ownership of the C libraries' objects (GLib, cairo, Pango, librsvg), so that
// each is released once, on every path, by the one call it needs.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <librsvg/rsvg.h>
#include <memory>
#include <pango/pangocairo.h>

namespace kerb::engine::draw {

struct Release {
    void operator()(RsvgHandle* p) const { g_object_unref(p); }
    void operator()(PangoContext* p) const { g_object_unref(p); }
    void operator()(PangoLayout* p) const { g_object_unref(p); }
    void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
    void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
    void operator()(cairo_t* p) const { cairo_destroy(p); }
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
    void operator()(cairo_font_options_t* p) const { cairo_font_options_destroy(p); }
    void operator()(GError* p) const { g_error_free(p); }
    void operator()(char* p) const { g_free(p); }
};

template <class T> using Owned = std::unique_ptr<T, Release>;

} // namespace kerb::engine::draw

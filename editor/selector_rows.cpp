// The root-key and scale button rows; the selected button shows the parameter's reading.
#include "editor.h"
#include "panel.h"
#include "text_format.h"
#include "shell/param_readings.h"
#include "shell/names.h"

using namespace Gdiplus::DllExports;

namespace {

struct ButtonColours {
    ARGB fill, outline, caption;
};

// How a row is drawn; its band, columns and parameter come from the shared layout.
struct RowFace {
    const SelectorRow& layout;
    const char* const* names;
    std::int32_t (*reading)(float value);  // the button that the parameter value selects
    int gap;  // the button is this much narrower than its step
    int captionDx;
    int captionY;
    ButtonColours selected;
    ButtonColours other;
};

constexpr ButtonColours otherButton = {0xFF121824, 0xFFFFFF19, 0xFFCBD5E1};
const RowFace keyFace = {keyRow, noteNames, rootKeyIndex, 3, 6, 196,
                         {0xFFF0CB64, 0xFFFFFFFF, 0xFF0A0C10}, otherButton};
const RowFace scaleFace = {scaleRow, scaleNames, scaleIndex, 4, 16, 238,
                           {0xFFCAA134, 0xFFF0CB64, 0xFF0A0C10}, otherButton};

void drawButton(PaintContext& paint, const RowFace& face, int x, int width, bool isSelected,
                const char* name) {
    const ButtonColours& c = isSelected ? face.selected : face.other;
    const int top = face.layout.top;
    const int height = face.layout.bottom - face.layout.top;
    PaintScope shapeScope(paint.objects);
    GdipFillRectangleI(paint.graphics, paint.objects.solidBrush(c.fill), x, top, width, height);
    GdipDrawRectangleI(paint.graphics, paint.objects.pen(c.outline, 1.0f), x, top, width,
                       height);
    const std::wstring caption = widen(name);
    PaintScope captionScope(paint.objects);
    GpSolidFill* captionBrush = paint.objects.solidBrush(c.caption);
    GpFont* font = paint.objects.font(paint.family, 11.0f, fontBold);
    drawTextAt(paint.graphics, caption.c_str(), font, static_cast<float>(x + face.captionDx),
               static_cast<float>(face.captionY), captionBrush);
}

void drawRow(PaintContext& paint, const RowFace& face, int clientWidth, float value) {
    const std::int32_t selected = face.reading(value);
    const int step = (clientWidth - 2 * face.layout.left) / face.layout.columns;
    for (int i = 0; i < face.layout.columns; ++i) {
        drawButton(paint, face, face.layout.left + i * step, step - face.gap, i == selected,
                   face.names[i]);
    }
}

}  // namespace

void drawSelectorRows(PaintContext& paint, int width, const PluginState& state) {
    const float key = state.params[keyRow.param];
    const float scale = state.params[scaleRow.param];
    drawRow(paint, keyFace, width, key);
    drawRow(paint, scaleFace, width, scale);
}

// The root-key and scale button rows; the selected button shows the parameter's reading.
#include "layout.h"
#include "panel.h"
#include "text_format.h"
#include "theme.h"
#include "shell/names.h"
#include "shell/param_readings.h"

using namespace Gdiplus::DllExports;

namespace {

// How a row is drawn; where, from the shared layout.
struct RowFace {
    const layout::SelectorRow& row;
    // names is indexed by column, so it needs at least row.columns entries.
    const char* const* names;
    std::int32_t (*reading)(float value);  // the button that the parameter value selects
    const ButtonColours& selected;
};

const RowFace keyFace = {layout::keyRow, noteNames, rootKeyIndex, theme.selectedKey};
const RowFace scaleFace = {layout::scaleRow, scaleNames, scaleIndex, theme.selectedScale};

void drawButton(PaintContext& paint, const RowFace& face, int x, int width, bool isSelected,
                const char* name) {
    // Only the selected button takes the row's own colours; every other button shares
    // theme.button.
    const ButtonColours& c = isSelected ? face.selected : theme.button;
    const int top = face.row.top;
    const int height = face.row.bottom - face.row.top;
    // The pen and brushes of one button are deleted when it returns, so a row of many buttons does
    // not pile objects into the fixed store.
    PaintScope shapeScope(paint.objects);
    GdipFillRectangleI(paint.graphics, paint.objects.solidBrush(c.fill), x, top, width, height);
    GdipDrawRectangleI(paint.graphics, paint.objects.pen(c.outline, 1.0f), x, top, width,
                       height);
    const std::wstring caption = widen(name);
    PaintScope captionScope(paint.objects);
    GpSolidFill* captionBrush = paint.objects.solidBrush(c.caption);
    GpFont* font = paint.objects.font(paint.family, 11.0f, fontBold);
    drawTextAt(paint.graphics, caption.c_str(), font,
               static_cast<float>(x + face.row.captionDx),
               static_cast<float>(top + face.row.captionDy), captionBrush);
}

void drawRow(PaintContext& paint, const RowFace& face, int clientWidth, float value) {
    const std::int32_t selected = face.reading(value);
    // Columns split the width left after equal side margins, with integer division: 800 wide, left
    // 20 and 12 columns give step 760 / 12 = 63, buttons at 20, 83, 146 and so on, each a step
    // minus the gap wide, with 4 leftover pixels unused on the right.
    const int step = (clientWidth - 2 * face.row.left) / face.row.columns;
    for (int i = 0; i < face.row.columns; ++i) {
        // The selected flag compares i with the reading; a reading outside 0 to columns - 1
        // matches no i, so no button is highlighted.
        drawButton(paint, face, face.row.left + i * step, step - face.row.buttonGap,
                   i == selected, face.names[i]);
    }
}

}  // namespace

void drawSelectorRows(PaintContext& paint, int width, const PluginState& state) {
    const float key = state.params[layout::keyRow.param];
    const float scale = state.params[layout::scaleRow.param];
    drawRow(paint, keyFace, width, key);
    drawRow(paint, scaleFace, width, scale);
}

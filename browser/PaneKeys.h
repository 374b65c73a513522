#pragma once

#include <QObject>

class EnginePane;

// The reader's keys for the pane, as desktop browsers have them: Alt+Left
// and Alt+Right for back and forward, F5 and Ctrl+R to reload, Ctrl+plus,
// Ctrl+minus and Ctrl+0 to zoom, Ctrl+F, F3 and Shift+F3 to find in the
// page, Ctrl+P to print it. They are shortcuts of the whole window, made with the engine, so
// they act wherever the focus is in it; none is a key that the tree or a
// text field uses itself (Backspace stays a text field's).
class PaneKeys final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneKeys)

public:
    explicit PaneKeys(EnginePane *pane);
};

#pragma once

// A window whose contents are built once, when it is first shown: the
// program's windows exist from the start, but most are never opened in a
// session, and each would cost the start its widgets.
template <typename Window> class LazyWindow : public Window {
public:
    using Window::Window;

    void setVisible(bool visible) override {
        if (visible) ensureBuilt();
        Window::setVisible(visible);
    }

protected:
    // Also for what needs the contents before the window is shown.
    void ensureBuilt() {
        if (m_built) return;
        m_built = true;
        buildContents();
    }
    virtual void buildContents() = 0;

private:
    bool m_built = false;
};

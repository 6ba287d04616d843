/*
 * Opens two sub-panels from this panel's buttons, pushing them on its own stack and keeping what
 * they replace below.
 */
#include "framework/examples/ui/Panel1.h"

namespace Zandu::Example::UI {

void Panel1::Start() {
    if (m_btnPanel1A) m_btnPanel1A->onClick.Add([this] { ShowPanel1A(); });
    if (m_btnPanel1B) m_btnPanel1B->onClick.Add([this] { ShowPanel1B(); });
}

void Panel1::ShowPanel1A() { PushPanel(m_panel1A, true, true, true); }

void Panel1::ShowPanel1B() { PushPanel(m_panel1B, true, true, true); }

} // namespace Zandu::Example::UI

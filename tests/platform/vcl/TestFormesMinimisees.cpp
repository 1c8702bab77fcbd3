#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FormesMinimisees.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// What the program asked, before the form has a window; then what the window is, also when
// the window manager changed it behind the form's back.
TEST(FormesMinimisees, SelonLaFenetreQuandElleExiste) {
    EXPECT_FALSE(FormeMinimisee(nullptr));
    TApplication* app = Creer<TApplication>(nullptr);
    EXPECT_FALSE(FormePrincipaleMinimisee());
    auto* principale = Creer<TForm>(app, CreateNew);
    app->DefinirFormePrincipale(principale);
    EXPECT_FALSE(FormePrincipaleMinimisee());
    ASSERT_FALSE(principale->WidgetAllocated());
    principale->SetWindowState(wsMinimized);
    EXPECT_TRUE(FormePrincipaleMinimisee());
    principale->SetWindowState(wsNormal);
    principale->Show();
    ASSERT_TRUE(principale->WidgetAllocated());
    EXPECT_FALSE(FormePrincipaleMinimisee());
    principale->SetWindowState(wsMinimized);
    EXPECT_TRUE(FormeMinimisee(principale));
    principale->SetWindowState(wsNormal);
    EXPECT_FALSE(FormeMinimisee(principale));
    // Minimised from the task bar: the form's state still says normal.
    principale->Widget()->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(wsNormal, principale->WindowState());
    EXPECT_TRUE(FormePrincipaleMinimisee());
    principale->Widget()->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(FormePrincipaleMinimisee());
    FreeAndNil(app);
    EXPECT_FALSE(FormePrincipaleMinimisee());
}

} // namespace

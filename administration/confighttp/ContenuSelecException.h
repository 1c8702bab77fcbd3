#pragma once
// The known direct-access servers, the custom ones ticked: validating sets the ticked ones, in
// row order (none empties the custom list). Servers the system's settings use are locked.

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"

class TContenuSelecException : public TContenuSelecConfigClientsHttp {
    KT_CLASSE(TContenuSelecException, TContenuSelecConfigClientsHttp)
public:
    explicit TContenuSelecException(IConfigClientsHttp* AConfigHttp);
    ~TContenuSelecException() override;

    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;

    // The custom servers when the dialog opened.
    const std::vector<String>& ExceptionsCourantes() const { return FExceptionsCourantes; }

protected:
    // At a new fill, the rows among the custom servers (case ignored).
    void ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                      bool AConserver) override;

private:
    std::vector<String> FExceptionsCourantes;
};

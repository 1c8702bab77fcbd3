#pragma once
// The user-management service of an administered server, invoked by position: its password
// policy and the creation of the first super-administrator of a new base.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "sessions/passwords/UtilitaireMotDePasse.h"

#include <cstdint>

class IServiceASGestionUtilisateurs : public virtual IInterface {
    KT_INTERFACE(IServiceASGestionUtilisateurs, "{44FFB2C3-5A04-4964-AE38-CD34CAE9872D}")
public:
    // What the first-user form checks a new password against.
    virtual void RecupererOptionsGenerationMotDePasse(
        TypeOptionsGenerationMotDePasse& AOptionsGenerationMotDePasse,
        int32_t& ATailleMinMotDePasse) = 0;
    // The values of the first-user form: surname, first name, login and password.
    virtual void CreerPremierSuperAdministrateur(String ANom, String APrenom,
                                                 const TypeLoginOffusque& ALogin,
                                                 const TypeMotDePasseOffusque& AMotDePasse) = 0;
};
KT_INFOS_INTERFACE(IServiceASGestionUtilisateurs, IInterface,
                   KT_METHODE(RecupererOptionsGenerationMotDePasse,
                              out AOptionsGenerationMotDePasse, out ATailleMinMotDePasse),
                   KT_METHODE(CreerPremierSuperAdministrateur, ANom, APrenom, ALogin, AMotDePasse))

#pragma once
// The simple-message handler of a program that nobody can answer (started offscreen): a box
// would wait forever on a modal loop, so its text goes to the error output with the answer
// it is given, the one a box never shown gets (a question is never a Yes), and the program
// goes on with that answer, or ends with its code.

#include "application/I_MessageSimple.h"
#include "foundation/objects/ObjetInterfacable.h"

class TGestionMessageSimpleSortieErreur : public TObjetInterfacable,
                                          public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionMessageSimpleSortieErreur, TObjetInterfacable)
public:
    TGestionMessageSimpleSortieErreur();

    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool AAjusterLargeur, bool AModal,
                            TypeMiseEnAttenteMessage AMiseEnAttente,
                            TypeOptionsMessageSimple AOptions) override;
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
                                     TypeOptionsMessageSimple AOptions) override;
    int32_t GetModeGestion() override { return 0; }

    // The line written for a box: its title, its text on one line, and for a question the
    // answer it got.
    static String Ligne(const String& ATexte, const String& ATitre, TypeMessageSimple AGenre,
                        TypeBoutonsMessageSimple ABoutons, int32_t AReponse);
};

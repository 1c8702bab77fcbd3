#pragma once
// The results of the HTTP configuration tests: one row per test address (the built-in one
// first), with its result looked up by address (case ignored), the state's picture and text,
// the detail and the proxy used. The addresses are edited here too; the built-in one is locked.
// Shift and Ctrl held, a double click on a row whose result holds the proxy detection's traces
// shows them in a text file instead.

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "administration/confighttp/DialoguesConfigClientsHttp.h"

#include <array>

class TControl;

extern const TChaineRessource RS_AjouterUrlTest; // "Ajouter une adresse de test"

class TContenuSelecResultat : public TContenuSelecConfigClientsHttp {
    KT_CLASSE(TContenuSelecResultat, TContenuSelecConfigClientsHttp)
public:
    TContenuSelecResultat(IConfigClientsHttp* AConfigHttp,
                          const TypeTabResultatsTestsConfigClientsHttp& AResultats);
    ~TContenuSelecResultat() override;

    // The dialog (see DialoguesConfigClientsHttp::AfficherResultats).
    static bool AfficherResultats(TControl* AControle, IConfigClientsHttp* AConfigHttp,
                                  const String& ATitre,
                                  const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                  TypeOptionsAfficherResultats AOptions);

    // Informative: nothing to apply.
    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                int32_t& ALigne) override;
    // Shift and Ctrl held (no other modifier), a double click on a row with traces opens them.
    void SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, TShiftState AShift,
                        const TPoint& APoint) override;
    // Locked rows open while Shift and Ctrl are held, for their traces.
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

    // The result of a row; false for a row without one.
    bool ResultatLigne(int32_t ALigne, TypeResultatTestConfigClientsHttp& AResultat) const;
    // The traces written to a new private file ("TracesAutoProxy" in its name), UTF-8 with
    // its byte-order mark, then opened (never run) by the desktop; the file's path. Empty when
    // it could not be written, the reason shown.
    static String OuvrirTraces(const String& ATraces);

private:
    TypeTabResultatsTestsConfigClientsHttp FResultats;
    std::array<String, 4> FTitresColonnes;
    TypeTabStrEtatsTestsConfigClientsHttp FTextesEtats;
};

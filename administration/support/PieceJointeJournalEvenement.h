#pragma once
// The support mail's attachment of an events journal: the current page of a journal source
// with every category, as an XML file "JournalEvenements.xml".

#include "administration/support/CourrierAssistanceUtile.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

class ISourceJournalEvenements;

extern const TChaineRessource RS_JournalEvenements;        // "JournalEvenements"
extern const TChaineRessource RS_JoindreJournalEvenements; // "Joindre le journal d'évènements"

class TPieceJointeJournalEvenement : public TObjetInterfacable,
                                     public virtual IPieceJointeAssistance {
    KT_CLASSE(TPieceJointeJournalEvenement, TObjetInterfacable)
public:
    explicit TPieceJointeJournalEvenement(ISourceJournalEvenements* ASource);
    ~TPieceJointeJournalEvenement() override;

    String GetNomFichier() override;
    String GetLibelle() override;
    // The page's XML text; empty when the source has no current page.
    String GetContenu() override;

    ISourceJournalEvenements* Source() const { return FSource.Get(); }

private:
    Ref<ISourceJournalEvenements> FSource;
};

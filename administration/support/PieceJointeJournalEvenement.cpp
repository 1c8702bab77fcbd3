/*
 * Supplies a support mail with a journal page as XML text, under a file name and a caption taken
 * from resource strings.
 */
#include "administration/support/PieceJointeJournalEvenement.h"

#include "application/I_AdminJournalEvenement.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"

KT_DEFINIR_CLASSE(TPieceJointeJournalEvenement, TObjetInterfacable, IPieceJointeAssistance)

KT_CHAINE_RESSOURCE(RS_JournalEvenements, u"JournalEvenements");
KT_CHAINE_RESSOURCE(RS_JoindreJournalEvenements, u"Joindre le journal d'évènements");

TPieceJointeJournalEvenement::TPieceJointeJournalEvenement(ISourceJournalEvenements* ASource)
    : TObjetInterfacable(true), FSource(ASource) {}

TPieceJointeJournalEvenement::~TPieceJointeJournalEvenement() = default;

String TPieceJointeJournalEvenement::GetNomFichier() {
    return RS_JournalEvenements.Texte() + u".xml";
}

String TPieceJointeJournalEvenement::GetLibelle() {
    return RS_JoindreJournalEvenements.Texte();
}

// The page is requested at each call and not at construction, so the text reflects the journal at
// that moment, and an exception from the source passes through to the caller.
String TPieceJointeJournalEvenement::GetContenu() {
    if (!FSource) return {};
    const Ref<IDocumentXml> document = FSource->GetDocumentJournal({}, 0);
    // A document may exist without a root: TSourceJournalServeurAdministre returns one for an
    // empty page text. It yields an empty string here, like a null document.
    if (!document || !document->RacineDocument()) return {};
    return TXMLUtils::DocumentEnChaine(document, true);
}

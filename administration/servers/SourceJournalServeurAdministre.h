#pragma once
// The journal pages of an administered server, as the journal view reads them: each page is
// asked of the server's journal-provider service through the entity's interlocutor of the
// journal's role, and its text loaded into a new document. The text comes from the network:
// it is parsed without DTD, entities or network access, and refused beyond a size cap.

#include "application/I_AdminJournalEvenement.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstddef>
#include <cstdint>

class IServiceFournisseurJournalEvenements;
class TGestionServeurAdministre;

// The role of the interlocutor that holds an HTTP server's journal.
inline constexpr int32_t KRoleJournalServeurHttp = 256;
// The longest page text accepted, in characters.
inline constexpr size_t KTailleMaxPageJournalServeur = 16 * 1024 * 1024;

class TSourceJournalServeurAdministre : public TObjetInterfacable,
                                        public virtual ISourceJournalEvenements {
    KT_CLASSE(TSourceJournalServeurAdministre, TObjetInterfacable)
public:
    // The entity outlives the screens that hold its source.
    TSourceJournalServeurAdministre(TGestionServeurAdministre* AEntite,
                                    int32_t ARole = KRoleJournalServeurHttp);

    // Nil without an interlocutor of the role, without the service, or for a text that is no
    // XML document or is too long; a document without element for an empty text. A failed
    // call raises as the communication raises it.
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override;
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) override;

    // The text as a new document under the rules above.
    static Ref<IDocumentXml> DocumentDepuisTexte(const String& ATexte);

private:
    Ref<IServiceFournisseurJournalEvenements> Service();

    TGestionServeurAdministre* FEntite;
    int32_t FRole;
};

#pragma once
// The journal-provider service of an administered server, invoked by position: pages of its
// event journal as XML texts. An empty category list asks for every category.

#include "foundation/declarations/DescripteurArticlePourJournal.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <span>

class IServiceFournisseurJournalEvenements : public virtual IInterface {
    KT_INTERFACE(IServiceFournisseurJournalEvenements, "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}")
public:
    // The page of the given index, in the journal's page form.
    virtual String GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) = 0;
    // A document whose element is a page.
    virtual String GetExtractionJournal(const TypeDescripteurArticle& ADescripteur) = 0;
    // The page of the journal of an annex server of that kind; the console does not call it.
    virtual String GetJournalServeurAnnexe(TypeGenreApplicationKorva AGenreServeur,
                                           std::span<const String> ACategories,
                                           int32_t AIndiceJournal) = 0;
};
KT_INFOS_INTERFACE(IServiceFournisseurJournalEvenements, IInterface,
                   KT_METHODE(GetJournal, ACategories, AIndiceJournal),
                   KT_METHODE(GetExtractionJournal, ADescripteur),
                   KT_METHODE(GetJournalServeurAnnexe, AGenreServeur, ACategories, AIndiceJournal))

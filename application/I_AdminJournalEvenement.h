#pragma once
// The operations journal: dated events with categories, a status and a message, kept in an
// XML file with its previous journals, and read back page by page. Page 0 is the current
// journal, page n the n-th previous one; a page is a "ROOT" element holding
// "JOURNALPRECEDENT", "JOURNALSUIVANT" and "EVENTS" (the selected "EVENT" elements, oldest
// first). An empty category list means every category.

#include "foundation/declarations/DescripteurArticlePourJournal.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/formatters/FSSerialisationXml.h"

#include <cstdint>
#include <span>

class IDocumentXml;
class IElementXml;

using TypeCategoriesJournal = std::span<const String>;

// An event that stores itself in its "EVENT" element (the update service's events, the
// mail-sending results).
class IEvenementJournal : public virtual IFSSerialisableXml {
    KT_INTERFACE(IEvenementJournal, "{F31F45F0-DE67-4F49-BD61-6D4B84B04619}")
public:
    virtual String GetTexteMessage() = 0;
};

// Told of each event before it is stored: the new element, then the message, which it may
// change.
class IObservateurJournalEvenement : public virtual IInterface {
    KT_INTERFACE(IObservateurJournalEvenement, "{6C1E0B7A-3F52-4D8E-9A41-2B7D5C90E113}")
public:
    virtual void SurNouvelEvenement(const Ref<IElementXml>& AEvenement) = 0;
    virtual void SurMessage(String& AMessage) = 0;
};

// Extracts the events of one article from a journal file; no class of the console offers it.
class IExtracteurJournalEvenement : public virtual IInterface {
    KT_INTERFACE(IExtracteurJournalEvenement, "{ADB36474-C00B-41D4-8544-66D6AD02BB49}")
public:
    virtual String Extraire(const String& ACheminFichier,
                            const TypeDescripteurArticle& ADescripteurs) = 0;
    virtual String ExtraireDepuisDocument(const Ref<IDocumentXml>& ADocument,
                                          const TypeDescripteurArticle& ADescripteurs) = 0;
};

class IAdminJournalEvenement : public virtual IInterface {
    KT_INTERFACE(IAdminJournalEvenement, "{24A6FF4A-5EB8-4B68-8A9A-7972CABB2CAF}")
public:
    // Never raise.
    virtual void Ajouter(TypeCategoriesJournal ACategories, int32_t AStatut,
                         const String& AMessage) = 0;
    virtual void AjouterEvenement(TypeCategoriesJournal ACategories, int32_t AStatut,
                                  IEvenementJournal* AEvenement) = 0;
    virtual void SetObservateur(IObservateurJournalEvenement* AObservateur) = 0;
    virtual void SetExtracteur(IExtracteurJournalEvenement* AExtracteur) = 0;
    virtual String GetCheminFichier() = 0;
    // The page's text; empty when the page does not exist.
    virtual String GetJournal(TypeCategoriesJournal ACategories, int32_t AIndice) = 0;
    // Empty without an extractor.
    virtual String GetExtractionJournal(const TypeDescripteurArticle& ADescripteurs) = 0;
    // Not attached to any document; nil when the page does not exist or cannot be read.
    virtual Ref<IElementXml> GetNoeudJournal(TypeCategoriesJournal ACategories,
                                             int32_t AIndice) = 0;
    // "<*" + text + "*>".
    virtual String EncadrerMarqueurs(const String& ATexte) = 0;
};

// A source of journal pages, as the journal view reads them.
class ISourceJournalEvenements : public virtual IInterface {
    KT_INTERFACE(ISourceJournalEvenements, "{DFF49C21-9B87-4347-9238-F965F93028EA}")
public:
    // A new document whose element is the page; nil, or a document without element, when the
    // page does not exist or cannot be had.
    virtual Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                                 int32_t AIndice) = 0;
    virtual Ref<IDocumentXml>
    GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) = 0;
};

#pragma once
// The HTML table of character entities (the 252 character entity references of HTML 4.01,
// with their HTML 4.01 code points: "lang" and "rang" are 9001 and 9002) and the process-wide
// default table.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/EntiteSgml.h"

class TEntitesHtml : public TEntitesSgml {
    KT_CLASSE(TEntitesHtml, TEntitesSgml)
public:
    TEntitesHtml();
};

class TEntitesHtmlParDefaut : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TEntitesHtmlParDefaut)
public:
    // The shared table, created on the first call, which records the class for early
    // finalisation; the finaliser frees it. Not to be freed by callers.
    static TEntitesHtml* GetEntitesHtml();
};

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

bool THtmlContent::DecodeStyleProperty(const String&, const String&) {
    return false;
}
bool THtmlBlock::DecodeStyleProperty(const String& AProperty, const String& AValue) {
    return THtmlContent::DecodeStyleProperty(AProperty, AValue);
}
void THtmlContent::DecodeAttribute(const String&, const String&, int, int) {}
void THtmlInLine::DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                  int AEnd) {
    THtmlContent::DecodeAttribute(AStyleName, AAttribute, AStart, AEnd);
}
void THtmlBlock::DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                 int AEnd) {
    THtmlContent::DecodeAttribute(AStyleName, AAttribute, AStart, AEnd);
}

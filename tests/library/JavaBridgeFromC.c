/* A caller of the bridge written in C, as a Java part's native code may be. */

#include "library/JavaBridge.h"

#include <stdlib.h>
#include <string.h>

/* Appends `text` and a '|' to `joined`, or "(null)" for a null text, and frees the text. */
static void takeText(char* joined, int size, char* text)
{
    const char* shown = text ? text : "(null)";
    const size_t room = (size_t)size - strlen(joined) - 1;
    strncat(joined, shown, room);
    strncat(joined, "|", room > strlen(shown) ? room - strlen(shown) : 0);
    free(text);
}

/* Calls the five functions that give texts and joins what they give into `joined`, which holds `size` bytes. */
void takeTextsInC(char* joined, int size)
{
    joined[0] = '\0';
    takeText(joined, size, getPackageName());
    takeText(joined, size, getUUID());
    takeText(joined, size, getCountry());
    takeText(joined, size, getStringFromURL("https://example.org"));
    takeText(joined, size, GPGGetPlayerName());
}

#if LAUFTEXT
// Ein Schritt je TAKT_US: die Anzeige zeigt ab Spalte schritt, rechts schließt der Anfang an.
#define TAKT_US (1000000UL / SCHRITTE_JE_SEKUNDE)
static uint16_t schritt;
static unsigned long letzterSchritt;

static void Ablauf()
{
    if (micros() - letzterSchritt < TAKT_US)
        return;
    letzterSchritt += TAKT_US;
    schritt = schritt + 1 == SPALTEN ? 0 : schritt + 1;
    LauftextSchritt(schritt);
}

static void VonVorn()
{
    schritt = 0;
    letzterSchritt = micros();
    Zeige(0, 0);
}
#elif BILDER > 1
// Jedes Bild so lange, wie seine Dauer sagt, dann das nächste, nach dem letzten wieder das erste.
static uint16_t bildNr;
static unsigned long letzterWechsel;

static void Ablauf()
{
    const uint16_t dauer = pgm_read_word(BILD_DAUER + bildNr);
    if (millis() - letzterWechsel < dauer)
        return;
    letzterWechsel += dauer;
    bildNr = bildNr + 1 == BILDER ? 0 : bildNr + 1;
    Zeige(bildNr, 0);
}

static void VonVorn()
{
    bildNr = 0;
    letzterWechsel = millis();
    Zeige(0, 0);
}
#else
static void Ablauf() {}

static void VonVorn()
{
    Zeige(0, 0);
}
#endif

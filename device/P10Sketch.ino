//@KOPF@
//
// P10-Panels (32×16, einfarbig, HUB12, 1/4-Scan) am Hardware-SPI:
//   R (Daten) = MOSI, CLK = SCK, A = PIN_A, B = PIN_B, LAT = PIN_LATCH, OE = PIN_OE, dazu GND.
// Die Panels bilden eine Kette wie bei den üblichen DMD-Bibliotheken: Nummer p = Spalte + Zeile *
// PANELE_NEBENEINANDER (oben links 0). Je Phase werden die Panels in dieser Nummernfolge gesendet,
// jedes mit 16 Bytes: für seine vier Byte-Spalten (links zuerst) die Zeilen 12+Phase, 8+Phase,
// 4+Phase und Phase. Das zuerst Gesendete wandert am weitesten: das Board sitzt am Panel mit der
// höchsten Nummer (unten rechts). Ein 0-Bit lässt eine LED leuchten, Bit 7 ist die linke Spalte.

#include <SPI.h>

#define PIN_A 6
#define PIN_B 7
#define PIN_LATCH 8
#define PIN_OE 9 // aktiv LOW

//@EINSTELLUNGEN@

//@DATEN@

#define PANELE_UEBEREINANDER (BAENDER > 2 ? 2 : 1)
#define PANELE (PANELE_NEBENEINANDER * PANELE_UEBEREINANDER)
#define ANZEIGE_SPALTEN (PANELE_NEBENEINANDER * 32)
#define ANZEIGE_ZEILEN (PANELE_UEBEREINANDER * 16)
#define BYTES_JE_PHASE (PANELE * 16)

//@SPALTEN@

// Was die Panels in den vier Phasen zeigen, in der Reihenfolge, in der es gesendet wird.
static uint8_t phasen[4 * BYTES_JE_PHASE];
#define PHASE(p) (phasen + (p) * BYTES_JE_PHASE)
static volatile uint8_t phase; // deren Daten in den Schieberegistern warten

static volatile uint8_t *portA, *portB, *portLatch, *portOe;
static uint8_t maskeA, maskeB, maskeLatch, maskeOe;

static void SchiebePhase(uint8_t p)
{
    const uint8_t *daten = PHASE(p);
    for (uint16_t i = 0; i < BYTES_JE_PHASE; ++i)
        SPI.transfer(daten[i]);
}

// Zu Beginn jeder Phase: die schon geschobenen Daten übernehmen und leuchten lassen, dann die der
// nächsten Phase schieben; die Ausgänge der Schieberegister ändern sich erst beim Übernehmen.
ISR(TIMER1_COMPA_vect)
{
    *portOe |= maskeOe;
    *portLatch |= maskeLatch;
    *portLatch &= (uint8_t)~maskeLatch;
    if (phase & 1)
        *portA |= maskeA;
    else
        *portA &= (uint8_t)~maskeA;
    if (phase & 2)
        *portB |= maskeB;
    else
        *portB &= (uint8_t)~maskeB;
    *portOe &= (uint8_t)~maskeOe;
    phase = (phase + 1) & 3;
    // Das Dunkelschalten darf das Schieben unterbrechen, sonst wäre eine kurze Phase so lang wie es.
    interrupts();
    SchiebePhase(phase);
}

// Dunkler als 15: die Phase leuchtet nur (Helligkeit + 1) / 16 ihrer Zeit.
ISR(TIMER1_COMPB_vect)
{
    *portOe |= maskeOe;
}

static void SetzeHelligkeit(uint8_t helligkeit)
{
    noInterrupts();
    if (helligkeit >= 15) {
        TIMSK1 &= (uint8_t)~_BV(OCIE1B);
    } else {
        OCR1B = (uint16_t)(4000UL * (helligkeit + 1) / 16 - 1);
        TIMSK1 |= _BV(OCIE1B);
    }
    interrupts();
}

// Schreibt acht Zeilen eines Bandes von acht Spalten (linke in Bit 7) an ihre Stelle.
static void SetzeAchtZeilen(uint8_t band, uint8_t byteSpalte, const uint8_t zeilen[8])
{
    const uint8_t panel = byteSpalte / 4 + (band / 2) * PANELE_NEBENEINANDER;
    const uint16_t stelle = panel * 16 + (byteSpalte % 4) * 4;
    for (uint8_t k = 0; k < 8; ++k) {
        const uint8_t zeile = (band % 2) * 8 + k; // im Panel
        PHASE(zeile % 4)[stelle + 3 - zeile / 4] = (uint8_t)~zeilen[k];
    }
}

// Zeigt das Bild ab seiner Spalte start; Zeilen unter dem Bild bleiben dunkel. Die Unterbrechung
// liest dabei weiter: eine Phase kann für 2 ms halb alt, halb neu leuchten (für zwei Puffer reicht
// der Speicher des Uno nicht).
static void Zeige(uint16_t nummer, uint16_t start)
{
    const uint8_t *daten = BildDaten(nummer);
    for (uint8_t band = 0; band < BAENDER; ++band) {
        for (uint8_t byteSpalte = 0; byteSpalte < ANZEIGE_SPALTEN / 8; ++byteSpalte) {
            uint8_t spalten[8];
            uint8_t zeilen[8];
            AchtSpalten(daten, start + 8 * byteSpalte, band, spalten);
            AchtZeilen(spalten, zeilen);
            SetzeAchtZeilen(band, byteSpalte, zeilen);
        }
    }
}

#if LAUFTEXT
static void LauftextSchritt(uint16_t schritt)
{
    Zeige(0, schritt);
}
#endif

// Live-Anzeige: Spalten aus Zarnit direkt in die Phasen.
static void LiveLeeren()
{
    memset(phasen, 0xFF, sizeof phasen);
}

// Spalte spalte der Anzeige aus den Bytes einer Nachricht, Bit 0 die oberste Zeile eines Bytes.
static void LiveSpalte(uint16_t spalte, const uint8_t *bytes, uint8_t zeilen)
{
    const uint8_t maske = (uint8_t)(0x80 >> (spalte % 8));
    const uint16_t stelle = (spalte / 32) * 16 + ((spalte % 32) / 8) * 4;
    uint8_t byte = 0, zeileImByte = 0;
    for (uint8_t panelZeile = 0; panelZeile < PANELE_UEBEREINANDER; ++panelZeile) {
        // Zeile 0 des Panels: Phase 0, das letzte der vier Bytes einer Byte-Spalte.
        uint8_t *ziel = phasen + stelle + panelZeile * PANELE_NEBENEINANDER * 16 + 3;
        for (uint8_t zeile = 0; zeile < 16; ++zeile, zeileImByte <<= 1) {
            const uint8_t y = panelZeile * 16 + zeile;
            if (y % 8 == 0) {
                byte = y < zeilen ? bytes[y / 8] : 0;
                zeileImByte = 1;
            }
            if (byte & zeileImByte)
                *ziel &= (uint8_t)~maske;
            else
                *ziel |= maske;
            // Die nächste Zeile leuchtet in der nächsten Phase, nach der vierten im Byte davor.
            if (zeile % 4 != 3)
                ziel += BYTES_JE_PHASE;
            else
                ziel -= 3 * BYTES_JE_PHASE + 1;
        }
    }
}

static void LiveFertig() {}

static void Ausgang(uint8_t pin, volatile uint8_t *&port, uint8_t &maske)
{
    pinMode(pin, OUTPUT);
    port = portOutputRegister(digitalPinToPort(pin));
    maske = digitalPinToBitMask(pin);
}

//@ABLAUF@

void setup()
{
    Ausgang(PIN_A, portA, maskeA);
    Ausgang(PIN_B, portB, maskeB);
    Ausgang(PIN_LATCH, portLatch, maskeLatch);
    Ausgang(PIN_OE, portOe, maskeOe);
    digitalWrite(PIN_OE, HIGH);
    memset(phasen, 0xFF, sizeof phasen);
    Zeige(0, 0);
    SPI.begin();
    SPI.beginTransaction(SPISettings(4000000, MSBFIRST, SPI_MODE0));
    SchiebePhase(0);
    // Timer1 im CTC-Betrieb mit Teiler 8 (2 MHz): alle 2 ms eine Phase, 125 ganze Bilder je Sekunde.
    noInterrupts();
    TCCR1A = 0;
    TCCR1B = _BV(WGM12) | _BV(CS11);
    TCNT1 = 0;
    OCR1A = 3999;
    TIMSK1 = _BV(OCIE1A);
    interrupts();
    SetzeHelligkeit(HELLIGKEIT);
    LiveBeginnen();
}


// Live-Anzeige: Zarnit schickt über die serielle Schnittstelle (115200 Baud, 8N1) Nachrichten aus
// 5A A5, Typ, Folgenummer, Länge (zwei Bytes, das niedrige zuerst), Nutzdaten und CRC-8 (Polynom
// 0x07, Start 0) über Typ bis Nutzdaten. Jede wird mit 'A', derselben Folgenummer und einem Status
// beantwortet: 0 übernommen, 1 Prüfsumme falsch, 2 falsche Größe, 3 unbekannter Typ. Eine Nachricht,
// in der 100 ms lang nichts kommt, ist verworfen.
#define LIVE_VERSION 1
#define LIVE_PAUSE_MS 100

static uint8_t liveDaten[LIVE_PUFFER];
static uint8_t liveZustand; // 0 wartet auf 5A, 1 auf A5, 2 bis 5 der Kopf, 6 Nutzdaten, 7 CRC
static uint8_t liveTyp, liveNummer, liveCrc;
static uint16_t liveLaenge, liveGelesen;
static unsigned long liveLetztesByte;
static bool liveAn; // ein empfangenes Bild ersetzt das gespeicherte

static uint8_t Crc8(uint8_t crc, uint8_t wert)
{
    crc ^= wert;
    for (uint8_t i = 0; i < 8; ++i)
        crc = (uint8_t)((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    return crc;
}

static void LiveSende(uint8_t typ, uint8_t nummer, const uint8_t *daten, uint16_t laenge)
{
    const uint8_t kopf[6] = {0x5A, 0xA5, typ, nummer, (uint8_t)(laenge & 0xFF), (uint8_t)(laenge >> 8)};
    uint8_t crc = 0;
    for (uint8_t i = 2; i < 6; ++i)
        crc = Crc8(crc, kopf[i]);
    for (uint16_t i = 0; i < laenge; ++i)
        crc = Crc8(crc, daten[i]);
    Serial.write(kopf, 6);
    Serial.write(daten, laenge);
    Serial.write(crc);
}

static void LiveAntwort(uint8_t status)
{
    LiveSende('A', liveNummer, &status, 1);
}

static void LiveNachricht()
{
    switch (liveTyp) {
    case 'I': {
        static const char name[] = ANZEIGE_NAME;
        uint8_t wer[6 + sizeof name - 1] = {LIVE_VERSION, ANZEIGE_ZEILEN, (uint8_t)(ANZEIGE_SPALTEN & 0xFF),
                                            (uint8_t)(ANZEIGE_SPALTEN >> 8), (uint8_t)(LIVE_PUFFER & 0xFF),
                                            (uint8_t)(LIVE_PUFFER >> 8)};
        memcpy(wer + 6, name, sizeof name - 1);
        LiveSende('i', liveNummer, wer, sizeof wer);
        return;
    }
    case 'F': {
        // Erste Spalte, Anzahl, Zeilen, dann je Spalte Zeilen / 8 Bytes, Bit 0 die oberste Zeile.
        if (liveLaenge < 5)
            break;
        const uint16_t erste = liveDaten[0] | (liveDaten[1] << 8);
        const uint16_t anzahl = liveDaten[2] | (liveDaten[3] << 8);
        const uint8_t zeilen = liveDaten[4];
        if (zeilen == 0 || zeilen % 8 != 0 || zeilen > ANZEIGE_ZEILEN ||
            (uint32_t)erste + anzahl > ANZEIGE_SPALTEN || liveLaenge != 5 + (uint32_t)anzahl * (zeilen / 8))
            break;
        if (!liveAn) {
            liveAn = true;
            LiveLeeren();
        }
        for (uint16_t i = 0; i < anzahl; ++i)
            LiveSpalte(erste + i, liveDaten + 5 + i * (zeilen / 8), zeilen);
        LiveFertig();
        LiveAntwort(0);
        return;
    }
    case 'B':
        if (liveLaenge != 1 || liveDaten[0] > 15)
            break;
        SetzeHelligkeit(liveDaten[0]);
        LiveAntwort(0);
        return;
    case 'E':
        // Dunkel, dann wieder das gespeicherte Bild in seiner Helligkeit: auch die Zeilen unter ihm,
        // die ein empfangenes Bild gesetzt haben mag, gehen aus.
        if (liveAn) {
            liveAn = false;
            LiveLeeren();
            LiveFertig();
            SetzeHelligkeit(HELLIGKEIT);
            VonVorn();
        }
        LiveAntwort(0);
        return;
    default:
        LiveAntwort(3);
        return;
    }
    LiveAntwort(2);
}

// Nimmt, was angekommen ist; true, solange ein empfangenes Bild gezeigt wird oder eine Nachricht
// ankommt (das gespeicherte Bild weiterzuschalten, dauert so lange, dass der Empfangspuffer überliefe).
static bool LiveEmpfangen()
{
    if (liveZustand != 0 && millis() - liveLetztesByte > LIVE_PAUSE_MS)
        liveZustand = 0;
    while (Serial.available() > 0) {
        const uint8_t wert = (uint8_t)Serial.read();
        liveLetztesByte = millis();
        if (liveZustand >= 2 && liveZustand <= 6)
            liveCrc = Crc8(liveCrc, wert);
        switch (liveZustand) {
        case 0:
            if (wert == 0x5A)
                liveZustand = 1;
            break;
        case 1:
            liveZustand = wert == 0xA5 ? 2 : wert == 0x5A ? 1 : 0;
            liveCrc = 0;
            break;
        case 2:
            liveTyp = wert;
            liveZustand = 3;
            break;
        case 3:
            liveNummer = wert;
            liveZustand = 4;
            break;
        case 4:
            liveLaenge = wert;
            liveZustand = 5;
            break;
        case 5:
            liveLaenge |= (uint16_t)(wert << 8);
            liveGelesen = 0;
            liveZustand = liveLaenge > 0 ? 6 : 7;
            break;
        case 6:
            // Was nicht in den Puffer passt, wird nur mitgezählt.
            if (liveGelesen < LIVE_PUFFER)
                liveDaten[liveGelesen] = wert;
            if (++liveGelesen == liveLaenge)
                liveZustand = 7;
            break;
        default:
            liveZustand = 0;
            if (wert != liveCrc)
                LiveAntwort(1);
            else if (liveLaenge > LIVE_PUFFER)
                LiveAntwort(2);
            else
                LiveNachricht();
            break;
        }
    }
    return liveAn || liveZustand != 0;
}

static void LiveBeginnen()
{
    Serial.begin(115200);
    LiveSende('h', 0, 0, 0);
}

void loop()
{
    if (!LiveEmpfangen())
        Ablauf();
}

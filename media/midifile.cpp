/*
 * Builds a format-0 Standard MIDI File in memory from a list of notes. Each note becomes a note-on
 * and a note-off event; the events are sorted by tick and written as delta times into one track,
 * after a tempo event and a program change. The header and the MTrk chunk come last, because the
 * chunk length is known only once the track is complete.
 */
#include "media/midifile.h"

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

void AppendBigEndian(QByteArray &out, uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char(value >> shift & 0xFF));
}

// Worked example: 200 gives 0x81 0x48, and 0 gives the single byte 0x00.
void AppendVariableLength(QByteArray &out, uint32_t value)
{
    // Seven bits a byte, most significant first, the high bit set on all but the last.
    char bytes[5];
    int count = 0;
    do {
        bytes[count++] = char(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.append(char(bytes[--count] | 0x80));
    out.append(bytes[0]);
}

struct Event
{
    int tick;
    int order; // note-offs before note-ons at the same tick
    QByteArray bytes;
};

} // namespace

QByteArray MakeMidiFile(const QList<MidiNote> &notes, int program, int ticksPerQuarter,
                        int microsPerQuarter)
{
    QList<Event> events;
    for (const MidiNote &note : notes) {
        const char key = char(note.key & 0x7F);
        events.append({note.start, 1, QByteArray{"\x90", 1} + key + char(note.velocity & 0x7F)});
        // A note-off at start plus length, with release velocity 0x40.
        events.append({note.start + note.length, 0, QByteArray{"\x80", 1} + key + char(0x40)});
    }
    // A note-off sorts ahead of a note-on at the same tick, so a note that ends where the same key
    // starts again is not cut off. The stable sort keeps input order among equal events.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    // A tempo meta event at delta 0 (FF 51 03), then the three tempo bytes.
    track.append(QByteArray::fromHex("00ff5103"));
    AppendBigEndian(track, uint32_t(microsPerQuarter), 3);
    track.append(char(0x00));
    track.append(char(0xC0));
    track.append(char(program & 0x7F));
    int now = 0;
    for (const Event &event : events) {
        // Delta times are relative to the previous event, which is why the events must be sorted
        // first.
        AppendVariableLength(track, uint32_t(event.tick - now));
        track.append(event.bytes);
        now = event.tick;
    }
    // The end-of-track meta event, which the format requires.
    track.append(QByteArray::fromHex("00ff2f00"));

    QByteArray file("MThd");
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 0, 2); // format 0
    AppendBigEndian(file, 1, 2); // one track
    AppendBigEndian(file, uint32_t(ticksPerQuarter), 2);
    file.append("MTrk");
    AppendBigEndian(file, uint32_t(track.size()), 4);
    file.append(track);
    return file;
}

} // namespace lw

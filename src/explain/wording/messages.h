// Every sentence of the explain tool's findings, one a line, with "{}" where
// fill() puts a part in: a sentence a user saw is found here by its words.
#pragma once

namespace funnels::explain::say {

// clang-format off

// Failures of the host.
inline constexpr const char* cannot_open = "cannot open the file: {}";
// A case of its own because the name does exist, as a link: the first part is the link's target,
// the second the reason the open failed.
inline constexpr const char* cannot_open_link = "cannot open the file: it is a symbolic link to {}, which does not exist ({})";
inline constexpr const char* cannot_read = "cannot read the file: {}";
// The sentence names no unit after "first", so the first part has to bring its own, as in "512
// bytes".
inline constexpr const char* cannot_read_after = "cannot read the file after its first {}: {}";
// The second part completes "it is still", so it must be a clause that begins with a participle,
// as the next two do.
inline constexpr const char* endless = "funnels never ends on this input: after its first {} it is still {}, and it reads on as long as bytes come";
inline constexpr const char* endless_blanks = "skipping the blanks before {}, as every byte from line {}, column {} on is one (a NUL byte too)";
// An endless run of LF bytes is such a line too, since only CR ends one.
inline constexpr const char* endless_line = "skipping the rest of the line after {}, which no CR ends";

// Failures of the reading.
inline constexpr const char* utf8_mark_in_n = "the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: {} is a malformed number";
// The mark is the bytes EF BB BF. Directly before a digit it joins that digit's token; before a
// blank it is a whole token, and the digits after it are never tried as N.
inline constexpr const char* utf8_mark_alone = "the file starts with a UTF-8 byte-order mark, which funnels reads as a token of its own, and so as N: {} is a malformed number";
// In this byte order the digit 5 is 35 00; in the big-endian one below it is 00 35.
inline constexpr const char* utf16_le_mark = "the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so {} is a malformed number";
inline constexpr const char* utf16_be_mark = "the file is in UTF-16BE: it starts with the byte-order mark FE FF, and funnels reads bytes, so {} is a malformed number";
// The two notations have different ranges: 2147483648 is malformed, being past the signed maximum
// of 2147483647, while $80000000 still fits in 32 bits.
inline constexpr const char* malformed = "malformed number {}: a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits";
// Being well formed is not enough: -1 reads as a number and fails only here. 0 is within the
// limits, for N as for M.
inline constexpr const char* n_beyond = "N = {} is beyond the limits: N must lie from 0 to {}";
inline constexpr const char* m_beyond = "M = {} is beyond the limits: M must lie from 0 to {}";
// The start of a link is held to N, but its end only to the larger limit in to_beyond. With N = 3
// a link 4 -> 1 fails here, while 1 -> 4 is stored and gets the warning above_n_one.
inline constexpr const char* from_beyond = "{} starts at node {}, beyond the limits: a link starts at a node from 1 to N = {}";
// With N = 0 the range "from 1 to N" would be empty, hence a sentence without it.
inline constexpr const char* from_without_nodes = "{} starts at node {}, beyond the limits: N = 0 leaves no node for a link to start at";
inline constexpr const char* to_beyond = "{} leads to node {}, beyond the limits: a link leads to a node from 1 to {}";
// The limit is on each node's incoming row, so this can fail while M and both node numbers are
// within their limits. A link given twice takes two places in the row.
inline constexpr const char* row_full = "{} is one link too many into node {}: at most {} links lead into one node";
// The first part is one of the two phrases below, the second a count with its noun: "funnels
// reaches the end of the text after 2 links, fewer than the M = 3 announced".
inline constexpr const char* too_few = "funnels reaches {} after {}, fewer than the M = {} announced";
inline constexpr const char* too_few_at_ctrl_z = "the Ctrl-Z that ends the text";
inline constexpr const char* too_few_at_end = "the end of the text";
// "here" means the place printed in front of the message, so this note needs one.
inline constexpr const char* m_announced = "M = {} announced here";
// The first number is the product of the last two: with 2 links into each of 3 nodes, the store
// would be full at 6 and an M of 7 could not succeed. A smaller M can still fail by filling one
// row.
inline constexpr const char* m_never_stored = "an M above {} always fails: the store holds at most {} links, {} into each of {} nodes";
inline constexpr const char* cut_in_failure = "funnels cuts this token after {} bytes: it reads {} as {}";
// The four cut_rest pieces begin with "and" because they continue a sentence on a cut token,
// telling what becomes of the bytes past the cut. If the cut fell after 4 bytes, 123456 would read
// as 1234, and 56 as the next number.
inline constexpr const char* cut_rest_next = "and {} as the next number";
inline constexpr const char* cut_rest_next_cut = "and the first {} bytes of the rest, {}, as the next number";
// After a malformed number the reading does not recover, so later numbers are neither read nor
// checked.
inline constexpr const char* cut_rest_unread = "and stops there: after a malformed number every read gives 0 and takes nothing, so the rest, {}, is not read";
inline constexpr const char* cut_rest_skipped = "and skips the rest, {}, with the line";
// So 1,2 is one token and malformed, although a person sees two numbers in it; fix_separators is
// the matching edit.
inline constexpr const char* separator_note = "funnels separates numbers only by blanks (spaces, tabs, line ends), so it reads {} as one token, not as the numbers in it";
// Lets one finding stand for many of its kind: the place shown is the first one's, and the last
// line number shows how far they go.
inline constexpr const char* more_like_it = "and {} like it, this the first of them; the last is on line {}";
inline constexpr const char* merge_note = "this line ends with LF alone, so funnels reads {} as part of it";

// Warnings about the input.
inline constexpr const char* lf_all_after_n = "the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line {} and finds no links";
// LF still separates numbers, as a blank, but does not end a line, so what is skipped as the rest
// of a line runs on to the next CR or, without one, to the end of the text.
inline constexpr const char* lf_all_after = "this line ends with LF alone: funnels ends a line only at CR, so it skips all after {} as the rest of this line";
inline constexpr const char* lf_next = "this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after {}";
// The part is the number of lines joined on after this one; lf_next is the wording for exactly
// one.
inline constexpr const char* lf_next_many = "this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next {} as one, skipping all after {}";
// The first part is a whole sentence, such as one of the LF warnings above, and the second what is
// lost by it. Other texts here that begin with "{}" extend a sentence in the same way.
inline constexpr const char* lf_swallows = "{}, and with it {}";
inline constexpr const char* ignored = "funnels skips the rest of the line after {}, and with it {}";
inline constexpr const char* m_on_n_line = "funnels takes only the first number of line 1, as N, and reads M from line {}: M = {}; it skips the rest of line 1, and with it {}";
inline constexpr const char* m_on_n_line_cause = "the cause: line 1 holds N and M, of which funnels reads N alone";
inline constexpr const char* ignored_then_m = "{}; it reads M from line {}: M = {}";
// A number looked for past the end of the text reads as 0 and is no failure.
inline constexpr const char* ignored_no_m = "{}; M reads as 0, so there are no links";
inline constexpr const char* ignored_then_link = "{}; it reads link 1 from line {}";
// Line ends count as blanks while a number is looked for. With 1 alone on a line and "2 3" on the
// next, the link is 1 -> 2 and the 3 is skipped.
inline constexpr const char* across_lines = "{} has one number on its line: funnels takes the second, {}, from line {} and skips the rest of that line";
inline constexpr const char* after_ctrl_z = "a Ctrl-Z ends the text here: funnels reads nothing after it";
inline constexpr const char* ctrl_z_before_n = "a Ctrl-Z ends the text here, before N: funnels reads nothing after it, so it reads N = 0 and writes 0";
inline constexpr const char* ctrl_z_hides = "{}, and leaves {} after it unread";
// This names the last link, which M = 0 does not have; after_m_zero covers that case.
inline constexpr const char* after_links = "text after link {}, the last of M = {}: funnels does not read it";
inline constexpr const char* after_links_more = "{}, though it reads as {}";
inline constexpr const char* after_m_zero = "text after M = 0: funnels reads no link and nothing after M";
// Only a link's end can lie above N, since from_beyond fails a start above it. The searches take
// just the incoming rows of nodes 1 to N, so such a link does not reach them.
inline constexpr const char* above_n_one = "this link leads into node {}, above N = {}: funnels stores it, and it plays no part";
inline constexpr const char* above_n_many = "{} links lead into nodes above N = {}, this one the first: funnels stores them, and they play no part";
// Unlike cut_in_failure, this has a last part for the rest of the token, which one of the cut_rest
// pieces can fill.
inline constexpr const char* cut = "funnels cuts this token after {} bytes: it reads {} as {}, {}";
// The first part joins straight on to "UTF-16", so it is a bare suffix such as LE, with no space.
inline constexpr const char* utf16_unmarked = "the file looks like UTF-16{} without a byte-order mark: every second byte is NUL, which funnels reads as a blank, so it reads the numbers right from a file twice their size";
inline constexpr const char* empty_file = "the file is empty: funnels reads N = 0 and writes 0";
inline constexpr const char* no_number = "the file holds no number: funnels reads N = 0 and writes 0";
inline constexpr const char* ends_after_n = "the text ends after N: M reads as 0, so there are no links";

// Fixes, and what to decide where no edit is safe.
inline constexpr const char* fix_lf = "convert the line ends to CR LF";
inline constexpr const char* fix_mark = "remove the 3 bytes of the byte-order mark at 1:1";
// Both edits go into one fix because removing the mark alone would leave lines that funnels does
// not see end.
inline constexpr const char* fix_mark_lf = "remove the 3 bytes of the byte-order mark at 1:1, and convert the line ends to CR LF";
inline constexpr const char* fix_utf16_ascii = "save the file as ASCII";
// Latin-1 holds the characters up to 255 in one byte each, where ASCII stops at 127 and UTF-8
// would take two bytes for those above it.
inline constexpr const char* fix_utf16_latin1 = "save the file as Latin-1, one byte a character";
inline constexpr const char* fix_utf16_nuls = "remove the byte-order mark and every NUL byte";
// The first part is the fix in words. The colon at the end leads to the command, which follows on
// its own line.
inline constexpr const char* fix_command = "{}, with this command for {}:";
inline constexpr const char* fix_commands = "{}, with one of these commands, for {} and for {}:";
inline constexpr const char* shell_posix = "a POSIX shell";
inline constexpr const char* shell_powershell = "PowerShell";
inline constexpr const char* fix_ctrl_z = "remove the Ctrl-Z at {}:{}, so that funnels reads on to the links after it";
inline constexpr const char* fix_m_line = "start a new line before {}:{}, so that funnels reads {} as M";
inline constexpr const char* fix_m = "change M on line {} from {} to {}";
inline constexpr const char* fix_split = "put each link on a line of its own: start a new line before {}";
inline constexpr const char* split_at = "line {}, column {}";
// A decision and not a fix, because the text does not show which side is wrong: with 4 links and M
// = 5, either M is one too high or a link was lost in the rest of a line.
inline constexpr const char* decide_links = "decide which lines are links: the text holds {} of them as funnels reads it, and M = {} announces {}; change M, or put each link on a line of its own, ending with CR LF";
inline constexpr const char* decide_links_ctrl_z = "decide which lines are links: the text holds {} of them before the Ctrl-Z that ends it, the cause, and M = {} announces {}; remove the Ctrl-Z, or change M";
// The part may be lengthened by decide_lf_fails or decide_lf_drops, which tell what would still go
// wrong after the line ends are converted.
inline constexpr const char* decide_lf = "decide which lines are links: with CR LF line ends funnels would read {}";
inline constexpr const char* fix_separators = "separate the numbers by blanks: make each ; and , between two numbers a space";
inline constexpr const char* decide_mark = "save the file without the byte-order mark, as ASCII, and decide what it is to hold: without the mark funnels would read {}";
inline constexpr const char* decide_utf16 = "save the file as ASCII, and decide what it is to hold: funnels reads each byte as a character";
inline constexpr const char* decide_malformed = "decide what number {} is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks";
inline constexpr const char* decide_n = "funnels reads no graph of more than {} nodes: decide which graph within that the file is to hold";
inline constexpr const char* decide_m = "decide how many links the file holds, and write that as M: any M above {} fails, since the store holds no more";
inline constexpr const char* decide_no_nodes = "decide how many nodes the graph has, and write that as N: N = 0 leaves none for {} to start at";
inline constexpr const char* decide_from = "decide which node {} starts at: one from 1 to N = {}";
// For a link 5 -> 1 with N = 3 this also offers to raise N to 5; decide_from is the wording
// without that offer.
inline constexpr const char* decide_from_raise = "decide which node {} starts at: one from 1 to N = {}, or raise N to {} where the graph has that many nodes";
// The bound is the most nodes funnels reads, not N, to agree with to_beyond.
inline constexpr const char* decide_to = "decide which node {} leads to: one from 1 to {}, the most nodes funnels reads";
inline constexpr const char* decide_row_full = "funnels reads no graph with more than {} links into one node: decide which links into node {} to leave out";
inline constexpr const char* decide_endless = "give funnels a file that ends, holding N, M and M links: a regular file, or a pipe whose writer stops";
inline constexpr const char* fix_writable = "make {} writable, or remove it: funnels never replaces a read-only result file";
inline constexpr const char* fix_rename = "rename {} to {}, the one name funnels opens, spelt as it is";
inline constexpr const char* decide_similar = "decide which of {} is the input, and rename it to {}, the one name funnels opens, spelt as it is";
inline constexpr const char* decide_missing = "put the input where funnels looks for it: it reads TRAVIK.BE in the directory it runs in";
inline constexpr const char* decide_reading = "decide which file funnels is to read, and make it readable";
// This and the next are joined directly to the text before them, so their leading comma or space
// must stay.
inline constexpr const char* decide_lf_fails = ", and then fail: {}";
inline constexpr const char* decide_lf_drops = " and skip {}";

// The commands of the fixes, each a whole line.
inline constexpr const char* command_sed = "sed -i -z '{}' {}";
// .NET resolves a relative path against the process's directory, which can differ from
// PowerShell's location, hence Convert-Path first. \r*\n also takes the CRs already before an LF,
// so CR LF stays CR LF and does not become CR CR LF.
inline constexpr const char* command_ps_lf = "$p = Convert-Path -LiteralPath {}; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\\r*\\n', \"`r`n\"))";
// Looks like a copy onto itself, but ReadAllText drops a byte-order mark and WriteAllText writes
// UTF-8 without one.
inline constexpr const char* command_ps_text = "$p = Convert-Path -LiteralPath {}; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p))";
// The -- ends the options, so that a name beginning with a hyphen is taken as a file.
inline constexpr const char* command_chmod = "chmod u+w -- {}";
// -LiteralPath keeps PowerShell from reading brackets or an asterisk in the name as a wildcard.
inline constexpr const char* command_ps_writable = "Set-ItemProperty -LiteralPath {} -Name IsReadOnly -Value $false";
inline constexpr const char* command_mv = "mv -- {} {}";
inline constexpr const char* command_rename_item = "Rename-Item -LiteralPath {} -NewName {}";
// Goes through a second file because the shell would empty the input before iconv read it; &&
// leaves the input as it was when the conversion fails.
inline constexpr const char* command_iconv = "iconv -f {} -t {} {} > TRAVIK.tmp && mv TRAVIK.tmp {}";
inline constexpr const char* command_ps_utf16 = "$p = Convert-Path -LiteralPath {}; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::{}), [Text.Encoding]::{})";

// The result file.
inline constexpr const char* result_not_writable = "funnels cannot open its result file for writing: {}; it ends with status 0 all the same";
// Since the exit status stays 0, a script that runs funnels cannot tell from it that the result
// was lost.
inline constexpr const char* result_write_refused = "funnels cannot write its result file: {}; it ends with status 0 all the same";
inline constexpr const char* result_link_loop = "{} is a symbolic link that leads round in a loop, so funnels' open fails: {}";
// Opening for writing can create a missing file but not a missing directory. When only the link's
// target is missing the open succeeds, as result_link_creates says.
inline constexpr const char* result_link_nowhere = "{} is a symbolic link to {}, whose directory does not exist, so funnels' open fails: {}";
inline constexpr const char* result_no_directory = "funnels' open of {} fails: {}";
// Here the open succeeds and only the write fails, as with /dev/full on Linux.
inline constexpr const char* result_write_fails = "{} is a device that refuses every write, so funnels' write fails: {}";
inline constexpr const char* result_directory = "{} is a directory";
inline constexpr const char* result_read_only = "{} is not writable";
// Creating a file needs write permission on its directory, whereas result_read_only is about the
// file's own.
inline constexpr const char* result_directory_read_only = "its directory is not writable, so {} cannot be created";
inline constexpr const char* result_link_creates = "{} is a symbolic link to {}, which does not exist yet: funnels creates it";
inline constexpr const char* result_link_missing = "{} is a symbolic link to {}, which does not exist";
inline constexpr const char* result_missing_yet = "{} does not exist yet";
inline constexpr const char* result_missing = "{} does not exist";
inline constexpr const char* result_fifo = "{} is a FIFO: funnels waits at its open until a process opens it for reading, then writes its line there";
inline constexpr const char* result_device = "{} is a device: funnels writes its line to the device";
inline constexpr const char* result_not_regular = "{} is not a regular file";
// "they" refers to the second part, so that part is a plural amount such as "12 bytes".
inline constexpr const char* result_unreadable = "{} holds {}, which cannot be read ({}), so whether they are this input's result is not known";
inline constexpr const char* result_too_long = "{} holds {} now, more than any result funnels writes ({})";
inline constexpr const char* result_empty = "{} is empty now";
inline constexpr const char* result_holds = "{} holds {} now";
// In the four stale texts the first part is what the file holds now. A file longer than any result
// needs no comparison with this input's line.
inline constexpr const char* stale_too_long = "{}: funnels did not write it";
// The third part is the verb between "funnels" and "for this input", so it must fit there, as
// "writes" does.
inline constexpr const char* stale_other_result = "{}, not the {} funnels {} for this input: it answers another input, or was edited";
inline constexpr const char* stale_left_empty = "{}, but funnels leaves it empty for this input: it answers another input, or was edited";
inline constexpr const char* stale_no_result = "{}, but funnels computes no result for this input: it answers another input, or was edited";

// The report in words: its headings and the lines under them.
inline constexpr const char* reading_input = "Reading TRAVIK.BE as funnels does:";
inline constexpr const char* reading_other = "Reading {} as funnels reads TRAVIK.BE:";
// These report lines carry their own full stops, unlike the findings above, to which write_finding
// adds one. The last part counts the links stored, not M again.
inline constexpr const char* read_counts = "N = {}, M = {}: {} stored.";
inline constexpr const char* stops_there = "funnels stops reading there and writes no result.";
inline constexpr const char* writes_nothing = "funnels writes no result.";
inline constexpr const char* warnings_heading = "Warnings:";
inline constexpr const char* result_computed_unwritable = "Result: funnels computes the line {} but cannot write it: {}.";
inline constexpr const char* result_none_unopenable = "Result: none; funnels would leave {} empty, but cannot open it: {}.";
inline constexpr const char* result_line = "Result: funnels writes the line {} to {}.";
inline constexpr const char* result_none = "Result: none; funnels leaves {} empty.";
// On an endless input the result file is not even opened, so an old result stays in it; in the
// case of result_none the file is left empty.
inline constexpr const char* result_never = "Result: none; funnels runs until it is stopped and never opens {}, which keeps what it holds; stopped with Ctrl-C, funnels ends with status 255 and leaves {} as it is.";
inline constexpr const char* result_current_line = "{} holds that line already.";
inline constexpr const char* result_current_empty = "{} is empty already.";
inline constexpr const char* verdicts_after_failure = "Verdicts: none, since funnels does not search a graph it could not read.";
inline constexpr const char* verdicts_no_nodes = "Verdicts: none, since the graph has no nodes.";
inline constexpr const char* verdicts_heading = "Verdicts:";
inline constexpr const char* verdict_funnel = "funnel node {}: every node reaches it, and without it the graph has no cycle.";
// "any one of them" matters: each funnel node breaks every cycle by itself, and they need not be
// removed together.
inline constexpr const char* verdict_funnels = "funnel nodes {}: every node reaches each of them, and without any one of them the graph has no cycle.";
inline constexpr const char* verdict_unreached = "not a funnel node: {}, since node {} has no path to it.";
inline constexpr const char* verdicts_unreached = "not funnel nodes: {}, since node {} has no path to them.";
inline constexpr const char* verdict_cycle = "not a funnel node: {}, since the cycle {} avoids it.";
// Nodes share this line only when the same cycle is given for each of them, so the one cycle
// proves the verdict for the whole list.
inline constexpr const char* verdicts_cycle = "not funnel nodes: {}, since the cycle {} avoids them.";

// clang-format on

} // namespace funnels::explain::say

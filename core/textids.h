// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text ids of the string table, one name for each text the program loads.
namespace TextId {
inline constexpr int FirstMonthName = 1024;           // 1024 January .. 1035 December
inline constexpr int FirstWeekdayAbbreviation = 1040; // 1040 Mo .. 1046 Su
inline constexpr int FirstWeekdayName = 1047;         // 1047 Monday .. 1053 Sunday
inline constexpr int WordForDays = 1056;
inline constexpr int LegendTitle = 1057;
inline constexpr int FirstCycleName = 1058; // 1058 Physical .. 1061 Intuitional
inline constexpr int InterpretationTitle = 1062;
inline constexpr int PrintHeading = 1064;
inline constexpr int InvalidDateMessage = 2000;
inline constexpr int InvalidDateTitle = 2001;
inline constexpr int NoNameMessage = 2002;
inline constexpr int NoNameTitle = 2003;
inline constexpr int NotAddedQuestion = 2004;
inline constexpr int SemicolonInNameMessage = 2005;
inline constexpr int SemicolonInNameTitle = 2006;
inline constexpr int FirstInterpretation =
    3000; // 3000 + 3 * cycle + phase (0 passive, 1 changing, 2 positive)
inline constexpr int FirstHint = 5000; // 5000 .. 5012, toolbar hints
// Shown under the title SemicolonInNameTitle.
inline constexpr int ControlCharacterInNameMessage = 6000;
inline constexpr int RegisterTitle = 6001;
// %1 the register file, %2 the rescue file
inline constexpr int RegisterNotSavedMessage = 6002;
inline constexpr int RegisterNotRegularMessage = 6003;
inline constexpr int RegisterTooLargeMessage = 6004;
inline constexpr int RegisterUnreadableMessage = 6005;
inline constexpr int RegisterRescuedMessage = 6006;
inline constexpr int RegisterLostMessage = 6007;
// 6100 .. 6112: the toolbar buttons' accessible names, in the hints' order.
inline constexpr int FirstButtonName = 6100;
inline constexpr int ChartName = 6113;
inline constexpr int ChartDescription = 6114;
inline constexpr int DayValueLine = 6115; // "%1: %2%", cycle name and value
// The job settings of a print queue and the PDF file queue's file dialog.
inline constexpr int JobSettingsTitle = 6120; // "%1" is the queue
inline constexpr int JobPaperLabel = 6121;
inline constexpr int JobOrientationLabel = 6122;
inline constexpr int JobPortrait = 6123;
inline constexpr int JobLandscape = 6124;
inline constexpr int JobColourLabel = 6125;
inline constexpr int JobColour = 6126;
inline constexpr int JobBlackAndWhite = 6127;
inline constexpr int JobSidesLabel = 6128;
inline constexpr int JobOneSided = 6129;
inline constexpr int JobDuplexAutomatic = 6130;
inline constexpr int JobTwoSidedLongEdge = 6131;
inline constexpr int JobTwoSidedShortEdge = 6132;
inline constexpr int PdfFileDialogTitle = 6133;
inline constexpr int PdfFileFilter = 6134;
inline constexpr int PdfQueueLabel = 6135;
inline constexpr int DefaultQueueLabel = 6136; // "%1" is the queue
inline constexpr int JobOk = 6137;
inline constexpr int JobCancel = 6138;
// What screen readers call the two persons' fields of the pair dialogs.
inline constexpr int FirstPersonField = 6140;
inline constexpr int SecondPersonField = 6141;
// The export of the chart into a file (Ctrl+E).
inline constexpr int ExportTitle = 6200;
inline constexpr int ExportPngFilter = 6201;
inline constexpr int ExportSvgFilter = 6202;
inline constexpr int ExportPdfFilter = 6203;
inline constexpr int ExportFailedMessage = 6204; // "%1" is the file
// A directory, FIFO, device or socket chosen as the file; "%1" is its name.
inline constexpr int ExportNotAFileMessage = 6205;
// The window's size among the export's pixel sizes: "%1" width, "%2" height.
inline constexpr int ExportWindowSize = 6206;
// A pixel size that cannot be read or is out of range.
inline constexpr int ExportBadSizeMessage = 6207;
// The critical days' window and their calendar file.
inline constexpr int CriticalDaysTitle = 6300;
inline constexpr int FirstCycleWord = 6301; // 6301 physical .. 6304 intuitional, in running text
inline constexpr int CriticalDaySummary = 6305; // "%1: critical day (%2)", name and cycles
inline constexpr int CriticalDouble = 6306;     // 6306 double, 6307 triple, 6308 quadruple
inline constexpr int CriticalSpanLabel = 6309;
inline constexpr int AddToCalendar = 6310;
inline constexpr int CalendarFilter = 6311;
inline constexpr int CalendarDialogTitle = 6312;
inline constexpr int CriticalDateHeading = 6313;
inline constexpr int CriticalNameHeading = 6314;
inline constexpr int CriticalCyclesHeading = 6315;
inline constexpr int CriticalTogetherHeading = 6316;
inline constexpr int NoCriticalDays = 6317;
inline constexpr int CalendarFailedMessage = 6318; // "%1" is the file
inline constexpr int CalendarNotAFileMessage = 6319;
} // namespace TextId

// Buffer sizes with which the texts are loaded: a buffer of n keeps at
// most n - 1 characters.
namespace TextBuffer {
inline constexpr int MonthName = 12;
inline constexpr int WeekdayAbbreviation = 4;
inline constexpr int WordForDays = 16;
inline constexpr int ShortName = 32; // "Legend" and the cycle names
inline constexpr int MessageTitle = 40;
inline constexpr int MessageText = 256;
inline constexpr int Hint = 254;
inline constexpr int Line = 255; // weekday names, "Interpretation", the print heading
inline constexpr int Interpretation = 2048;
} // namespace TextBuffer

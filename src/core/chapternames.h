#pragma once

// The names of a video's chapter MP3s in their folder: "NN - Title.mp3",
// numbered in order, every name one that any common file system holds
// (FAT, exFAT, NTFS, SMB shares, ext4) and no two alike, whatever the
// titles hold. A plain function of its input.

#include <QStringList>

// Titles are the chapters' titles in order, an untitled one already given
// its stand-in ("Chapter 3"). Name i is its number from 1, padded with
// zeros to the width of the count (two digits at least), " - " and its title
// cleaned and cut to fit, ".mp3"; "NN.mp3" when nothing of the title is left.
QStringList ChapterFileNames(const QStringList &Titles);

// Table of contents: the site's frameset with its header, contents and footer
// pages, written at the end of every run that was not stopped.
#pragma once

void GenerateToc();

/*
 * Evaluates standard input line by line, printing each result or an error message.
 */
#include <stdio.h>
#include <string.h>

#include "eval.h"

/* Indexed by evaluate's status, so the order must follow its codes. */
static const char *messages[] = {"ok", "syntax error", "division by zero"};

int main(int argc, char **argv) {
  char line[256];
  (void)argc;
  (void)argv;
  while (fgets(line, sizeof line, stdin)) {
    double value;
    line[strcspn(line, "\n")] = '\0';
    int status = evaluate(line, &value);
    if (status == EVAL_OK)
      printf("%g\n", value);
    else
      printf("error: %s\n", messages[status]);
  }
  return 0;
}

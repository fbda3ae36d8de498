-- One row for each series of numbers (the documents' series of
-- numdok_taken, family 0: the counter table's name, kind, warehouse group,
-- year; the text series of auto_num, family 1: the series' name, kind, key
-- text, year). A draw locks its series' row as the last thing before the
-- save's commit, so one draw of a series at a time takes its next number;
-- the row lock is the server's own (a cluster replicates it), where a named
-- lock's name can be taken by any session. It lives in the logon schema,
-- where the program's role holds nothing: no session can lock it but
-- through a draw.
CREATE TABLE IF NOT EXISTS @AUTH@._number_series (
  Rodzina TINYINT NOT NULL,
  Nazwa VARCHAR(30) NOT NULL,
  Rodzaj INT NOT NULL,
  Magazyn INT NOT NULL,
  Klucz VARCHAR(50) NOT NULL,
  Rok SMALLINT NOT NULL,
  PRIMARY KEY (Rodzina, Nazwa, Rodzaj, Magazyn, Klucz, Rok)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The firm's own financial number a numbering routine is writing into a
-- header right now, one row per connection: the header's guard
-- (opng_numbers_bu) lets a program account set a sales document's number
-- only to the text noted here for that header, so a station cannot write a
-- number of its own. Written in the save's transaction (a rolled-back save
-- takes its note with it); a note left after its write allows nothing but
-- the same number into the same header.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_number_note (
  connection_id BIGINT UNSIGNED NOT NULL,
  idn INT NOT NULL,
  nrdokfin VARCHAR(100) NOT NULL,
  PRIMARY KEY (connection_id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The row a series' first draw locks while it makes its series' row
-- (family 9): draws making one row at once, each waiting for the one
-- before, end in a deadlock.
INSERT IGNORE INTO @AUTH@._number_series (Rodzina, Nazwa, Rodzaj, Magazyn, Klucz, Rok) VALUES (9, '', 0, 0, '', 0);

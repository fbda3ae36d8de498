-- The numbers the document series have given: one row for every number a
-- save took, kept for good, so a number is never given twice (also after its
-- document is deleted). A series is the counter's table name (numdok for
-- document numbers, numwewn for internal ones), the numbering kind, the
-- warehouse group (the warehouse, or 1 for a kind that shares one series)
-- and the year of the document's date where the kind's mask holds the year
-- (0 where it does not). The row is written by the save's own transaction,
-- so a rolled-back save gives its number back; it is only ever inserted,
-- never locked by a read, so no open transaction holds a series: a number
-- held by one is waited for a moment and then passed over (_numdok_take).
-- The program's role holds nothing on it; the numbering routines reach it
-- through the logon schema's view (9999_guarded_views.sql).
CREATE TABLE IF NOT EXISTS numdok_taken (
  Tabela VARCHAR(7) NOT NULL,
  Rodzaj INT NOT NULL,
  Magazyn INT NOT NULL,
  Rok SMALLINT NOT NULL,
  Nr INT NOT NULL,
  PRIMARY KEY (Tabela, Rodzaj, Magazyn, Rok, Nr)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The counters of the series drawn before (numdok, numwewn: the last number
-- of a series of every year) go on in this year's series.
INSERT IGNORE INTO numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr)
SELECT 'numdok', n.Rodzaj, n.Magazyn,
       IF(IFNULL(d.mask, '') = '' OR LOCATE(BINARY '%Y', d.mask) > 0, YEAR(CURDATE()), 0), n.Nr
  FROM numdok n LEFT JOIN operdoc d ON d.rodzaj = n.Rodzaj
 WHERE n.Nr > 0;
INSERT IGNORE INTO numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr)
SELECT 'numwewn', n.Rodzaj, n.Magazyn,
       IF(IFNULL(d.mask_wewn, '') = '' OR LOCATE(BINARY '%Y', d.mask_wewn) > 0, YEAR(CURDATE()), 0), n.Nr
  FROM numwewn n LEFT JOIN operdoc d ON d.rodzaj = n.Rodzaj
 WHERE n.Nr > 0;

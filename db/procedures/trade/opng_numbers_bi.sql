CREATE OR REPLACE TRIGGER opng_numbers_bi BEFORE INSERT ON opng FOR EACH ROW
-- The header's numbers without their blanks, and the unique key of the
-- firm's own financial numbers: kind, year of the issue date and the number
-- without blanks, for an undeleted header whose kind is not a purchase
-- (groups 1 and 4) nor a warehouse document (group 2) and whose number is
-- neither empty nor "LOCKED"; NULL (never a duplicate) otherwise. Whatever
-- a client sends for these columns is replaced.
BEGIN
  SET NEW.nrdokfin_norm = REPLACE(NEW.nrdokfin, ' ', ''),
      NEW.nrwewn_norm = REPLACE(NEW.nrwewn, ' ', ''),
      NEW.nrdokfin_uq = IF(NEW.deleted = 0 AND REPLACE(NEW.nrdokfin, ' ', '') NOT IN ('', 'LOCKED')
                             AND NEW.rodzaj NOT IN (5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26, 39, 51, 60, 62,
                            64, 65, 66, 67, 68, 70, 75, 78, 81, 82, 86, 102, 103, 104),
                           CONCAT(NEW.rodzaj, '|', IFNULL(YEAR(NEW.datawystaw), 0), '|', REPLACE(NEW.nrdokfin, ' ', '')),
                           NULL);
END

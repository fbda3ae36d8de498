-- Contact media: what the contact editor and frames read beside kontakty.
--
-- pim_media_types: the medium kinds as the server knows them (0 telephone,
-- 1 fax, 2 mobile, 3 e-mail, 4 web page), with the editor's tab of each
-- ("PHONE", "INTERNET", "OTHER") and its picture number.
CREATE TABLE IF NOT EXISTS pim_media_types (
  ID INT NOT NULL,
  Descryption VARCHAR(50) NOT NULL DEFAULT '',
  media_TAB VARCHAR(10) NOT NULL DEFAULT 'OTHER',
  ImgIdx INT NOT NULL DEFAULT 0,
  PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Country calling codes (one to three digits) and the main region of each;
-- the telephone routines of the server take the code a number opens with
-- from here, as the program's formatter does from its numbering plans.
CREATE TABLE IF NOT EXISTS pim_country_codes (
  Kod VARCHAR(3) NOT NULL,
  Region VARCHAR(3) NOT NULL DEFAULT '',
  PRIMARY KEY (Kod)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The Polish numbering plan by the first three digits of a national number:
-- NDC the length of the area code (2) or network prefix (3) of a valid
-- number of the range, 0 for a range of no valid numbers.
CREATE TABLE IF NOT EXISTS pim_phone_plan (
  Prefiks CHAR(3) NOT NULL,
  NDC INT NOT NULL DEFAULT 0,
  Stacjonarny INT NOT NULL DEFAULT 0,
  PRIMARY KEY (Prefiks)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Postal codes with their voivodeship (wojewodztwa.idn, 0 unknown): a
-- counterparty's card fills its voivodeship from here when a code is typed.
CREATE TABLE IF NOT EXISTS kody_pocztowe (
  kod VARCHAR(6) NOT NULL,
  miejscowosc VARCHAR(100) NOT NULL DEFAULT '',
  wojew INT NOT NULL DEFAULT 0,
  PRIMARY KEY (kod)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE VIEW v_pim_media_types AS
  SELECT ID, Descryption, media_TAB, ImgIdx FROM pim_media_types;

-- The example descriptions the editor offers for a new contact: the primary
-- dictionary 'pim_media_examples', ParamExtra the kind, param1 and param2
-- the notification texts.
CREATE OR REPLACE VIEW v_pim_media_examples AS
  SELECT CAST(LEFT(s.Value, 3) AS CHAR(3)) AS ID_Example,
         CAST(s.DisplayValue AS CHAR(250)) AS Descryption_Example,
         t.ID AS ID_Media, t.Descryption,
         CAST(LEFT(s.param1, 50) AS CHAR(50)) AS media_notify,
         CAST(LEFT(s.param2, 250) AS CHAR(250)) AS media_notify_code,
         t.ImgIdx, t.media_TAB AS ex_media_TAB
    FROM slowniki_pierwotne s
    JOIN pim_media_types t ON s.ParamExtra REGEXP '^[0-9]{1,3}$' AND t.ID = CAST(s.ParamExtra AS SIGNED)
   WHERE s.Slownik_GUID = 'pim_media_examples';

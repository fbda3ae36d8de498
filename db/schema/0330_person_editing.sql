-- The person editor keeps a person's countries (AZAM_Kraj, AMEL_Kraj,
-- AKOR_Kraj) as numbers, 1 for Poland; the countries (Kraje, keyed by
-- their code) get that number in a table of their own: Poland 1, the
-- others numbered after it in code order, a country added later the next
-- free number. A number once given stays with its code.
CREATE TABLE IF NOT EXISTS kraje_numery (
  IDN INT NOT NULL,
  idn_kraju VARCHAR(5) NOT NULL,
  PRIMARY KEY (IDN),
  UNIQUE KEY ux_kraje_numery_kod (idn_kraju)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

INSERT IGNORE INTO kraje_numery (IDN, idn_kraju)
  SELECT 1, idn_kraju FROM Kraje WHERE idn_kraju = 'PL';
INSERT IGNORE INTO kraje_numery (IDN, idn_kraju)
  SELECT (SELECT GREATEST(1, IFNULL(MAX(IDN), 0)) FROM kraje_numery) + ROW_NUMBER() OVER (ORDER BY K.idn_kraju),
         K.idn_kraju
    FROM Kraje K LEFT JOIN kraje_numery N ON N.idn_kraju = K.idn_kraju
   WHERE N.idn_kraju IS NULL AND K.idn_kraju <> 'PL';

-- The trigger names the table through its view in the logon schema, which a
-- session's temporary table of the same name cannot stand in for.
CREATE OR REPLACE TRIGGER kraje_numery_ai AFTER INSERT ON Kraje FOR EACH ROW
  INSERT IGNORE INTO @AUTH@.kraje_numery (IDN, idn_kraju)
    VALUES (IF(NEW.idn_kraju = 'PL' AND NOT EXISTS (SELECT 1 FROM @AUTH@.kraje_numery WHERE IDN = 1), 1,
               (SELECT GREATEST(1, IFNULL(MAX(N.IDN), 0)) + 1 FROM @AUTH@.kraje_numery N)),
            NEW.idn_kraju);

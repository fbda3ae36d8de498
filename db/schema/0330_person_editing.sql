-- The person editor keeps a person's countries (AZAM_Kraj, AMEL_Kraj,
-- AKOR_Kraj) as numbers, 1 for Poland; the countries get that number
-- beside their code: Poland 1, the others numbered after it in code order,
-- a country added later the next free number.
ALTER TABLE Kraje
  ADD COLUMN IF NOT EXISTS IDN INT NOT NULL DEFAULT 0;

UPDATE Kraje SET IDN = 1 WHERE idn_kraju = 'PL' AND IDN = 0;
UPDATE Kraje K
  JOIN (SELECT idn_kraju, (SELECT GREATEST(1, IFNULL(MAX(IDN), 0)) FROM Kraje) +
               ROW_NUMBER() OVER (ORDER BY idn_kraju) AS nr
          FROM Kraje WHERE IDN = 0 AND idn_kraju <> 'PL') N ON N.idn_kraju = K.idn_kraju
   SET K.IDN = N.nr;

ALTER TABLE Kraje
  ADD UNIQUE INDEX IF NOT EXISTS ux_kraje_idn (IDN);

CREATE OR REPLACE TRIGGER kraje_idn_bi BEFORE INSERT ON Kraje FOR EACH ROW
  SET NEW.IDN = IF(IFNULL(NEW.IDN, 0) = 0,
                   IF(NEW.idn_kraju = 'PL' AND NOT EXISTS (SELECT 1 FROM Kraje WHERE IDN = 1), 1,
                      (SELECT GREATEST(1, IFNULL(MAX(IDN), 0)) + 1 FROM Kraje)),
                   NEW.IDN);

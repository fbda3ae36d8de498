-- The count of an instance's printed labels grows with every print: a
-- small integer would stop at 127.
ALTER TABLE towrng_instancje MODIFY COLUMN `printed` INT NOT NULL DEFAULT 0;

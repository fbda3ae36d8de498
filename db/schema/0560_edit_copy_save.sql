-- What the edit copy's save needs of the kinds and of its own bookkeeping.
--
-- The stock direction of every built-in kind (0 receipt, 1 transfer, 2 issue,
-- 3 order, 4 none) and the kind whose series numbers its warehouse document
-- (-1 none, -2 on the warehouse kinds themselves): the save moves stock and
-- numbers the warehouse document by them, as the program's kinds table does.
-- In the logon schema, where the program's role holds nothing.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_kinds (
  rodzaj INT NOT NULL,
  kierunek_mag INT NOT NULL,
  rodzaj_mag INT NOT NULL,
  PRIMARY KEY (rodzaj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
REPLACE INTO @AUTH@._ng_e_kinds (rodzaj, kierunek_mag, rodzaj_mag) VALUES
  (0, 2, 10), (1, 2, 10), (2, 2, 10), (3, 0, 16), (4, 0, 16), (5, 0, 12), (6, 0, 12), (7, 2, 17), (8, 2, 17),
  (9, 1, -2), (10, 2, -1), (11, 2, -2), (12, 0, -2), (13, 0, -2), (14, 0, -2), (15, 2, -2), (16, 0, -2), (17,
  2, -2), (18, 2, -2), (19, 0, -2), (20, 4, -1), (21, 4, -1), (22, 4, -1), (23, 4, -1), (24, 4, -1), (25, 4,
  -1), (26, 4, -1), (27, 3, -1), (28, 3, -1), (29, 4, -1), (30, 4, -1), (31, 4, -1), (32, 4, -1), (33, 4, -1),
  (34, 4, -1), (35, 4, -1), (36, 4, -1), (37, 4, -1), (38, 4, -1), (39, 2, -1), (40, 4, -1), (41, 4, -1), (42,
  4, -1), (43, 4, -1), (44, 4, -1), (45, 4, -1), (46, 0, -2), (47, 2, -1), (48, 4, -1), (49, 4, -1), (50, 2,
  10), (51, 0, -1), (52, 3, -1), (53, 4, -1), (54, 4, -1), (55, 4, -1), (56, 4, -1), (57, 4, -1), (58, 4, -1),
  (59, 4, -1), (60, 4, -1), (61, 4, -1), (62, 0, 12), (63, 4, -1), (64, 4, -1), (65, 2, 64), (66, 0, 64), (67,
  0, 39), (68, 2, 39), (69, 2, 10), (70, 0, -1), (71, 4, -1), (72, 4, -1), (73, 3, -1), (74, 3, -1), (75, 4,
  -1), (76, 4, -1), (77, 4, -1), (78, 4, 17), (79, 4, -1), (80, 2, 10), (81, 0, 12), (82, 4, -1), (83, 4, -1),
  (84, 4, -1), (85, 0, 10), (86, 2, 17), (87, 3, -1), (88, 4, -1), (89, 4, -1), (90, 0, 10), (91, 3, -1), (92,
  4, -1), (93, 4, -1), (94, 4, -1), (95, 4, -1), (96, 4, -1), (97, 4, -1), (98, 4, -1), (99, 4, -1), (100, 4,
  -1), (101, 4, -1), (102, 0, -2), (103, 2, -2), (104, 4, -1), (105, 0, 16), (106, 3, -1), (107, 3, -1), (108,
  3, -1), (109, 3, -1), (110, 3, -1), (111, 4, -1);

-- The connections that proved they own a copy, for the copy tables'
-- triggers: a write is checked with one look-up of the connection's own row
-- while the copy stays the session's that proved it. The key is a random
-- text the proof gave the connection (kept in its @ng_e_owner_key), so a row
-- left by a connection of an earlier server run proves nothing to a new
-- connection that got its number. InnoDB, so that a trigger's look-up takes
-- only row locks of the copy's own rows (a table-locked engine made the saves
-- of two stations wait for each other where the server saw no deadlock).
SET @tarnik_ng_e_sql := IF((SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = CONCAT(DATABASE(), '_auth')
                             AND TABLE_NAME = '_ng_e_owners') = 'MEMORY', 'DROP TABLE @AUTH@._ng_e_owners', 'DO 0');
PREPARE tarnik_ng_e_stmt FROM @tarnik_ng_e_sql;
EXECUTE tarnik_ng_e_stmt;
DEALLOCATE PREPARE tarnik_ng_e_stmt;
SET @tarnik_ng_e_sql := NULL;
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_owners (
  connection_id BIGINT UNSIGNED NOT NULL,
  GUID VARCHAR(38) NOT NULL,
  session_idn BIGINT NOT NULL,
  owner_key VARCHAR(64) NOT NULL,
  PRIMARY KEY (connection_id, GUID),
  KEY ix_ng_e_owners_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A wizard record belongs to the copy of its document: one left without a
-- copy (written directly before its rows were guarded) holds nothing up.
-- Its guard is made again with the routines after this file.
DROP TRIGGER IF EXISTS ng_e_rec_bd;
DELETE r FROM ng_e_rec r WHERE NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies c WHERE c.GUID = r.GUID);

-- The column lists the edit copy's statements are built from (_ng_e_cols),
-- kept once made: reading the server's catalogue for them took a tenth of a
-- second per statement. Emptied by every load (_ng_e_tables_sync), the only
-- time the tables' columns change.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_cols_cache (
  from_table VARCHAR(64) NOT NULL,
  to_table VARCHAR(64) NOT NULL,
  form VARCHAR(20) NOT NULL,
  skip_list VARCHAR(255) NOT NULL,
  list MEDIUMTEXT NOT NULL,
  PRIMARY KEY (from_table, to_table, form, skip_list)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
